#include "drivedata/SensorTrack.h"

namespace vizo {

SensorSample SensorTrack::SampleAt(int second) const {
  SensorSample sample;
  if (!HasTables() || second < 0 || second > duration) return sample;
  const auto row = static_cast<std::size_t>(second);
  sample.g = g[row];
  sample.position = positions[row];
  sample.gLevel = gLevels[row];
  sample.speed = speeds[row];
  sample.fixTime = fixTimes[row];
  return sample;
}

int SensorTrack::SpeedAt(int second) const {
  if (!HasTables() || second < 0 || second > duration) return 0;
  return speeds[static_cast<std::size_t>(second)];
}

std::optional<PositionRow> SensorTrack::MapPositionAt(int second) const {
  const PositionRow position = SampleAt(second).position;
  if (position.latitude == 0.0 || position.longitude == 0.0) return std::nullopt;
  return position;
}

}  // namespace vizo
