/*
 * Looks up one second of the track's tables, where a missing row reads as zeros, so callers may
 * pass any second without checking bounds first.
 */
#include "drivedata/SensorTrack.h"

namespace vizo {
namespace {

// Tolerates tracks put together by hand with some tables left empty.
template <typename Row>
Row RowAt(const std::vector<Row>& table, int second) {
  return second >= 0 && static_cast<std::size_t>(second) < table.size() ? table[static_cast<std::size_t>(second)]
                                                                        : Row{};
}

}  // namespace

SensorSample SensorTrack::SampleAt(int second) const {
  SensorSample sample;
  // Needed beside the bounds check in RowAt, since a table filled by hand may run past duration; a
  // negative second passes here and RowAt zeroes it.
  if (second > duration) return sample;
  sample.g = RowAt(g, second);
  sample.position = RowAt(positions, second);
  sample.gLevel = RowAt(gLevels, second);
  sample.speed = RowAt(speeds, second);
  sample.fixTime = RowAt(fixTimes, second);
  return sample;
}

int SensorTrack::SpeedAt(int second) const { return second > duration ? 0 : RowAt(speeds, second); }

std::optional<PositionRow> SensorTrack::MapPositionAt(int second) const {
  const PositionRow position = SampleAt(second).position;
  // Stricter than WriteGpx, which skips a second only when both coordinates are zero.
  if (position.latitude == 0.0 || position.longitude == 0.0) return std::nullopt;
  return position;
}

}  // namespace vizo
