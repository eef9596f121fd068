#include "drivedata/RouteFixes.h"

#include <algorithm>

#include "drivedata/SensorRecord.h"

namespace vizo {

std::vector<RouteFix> RouteFixes(const SensorTrack& track, int* dropped) {
  std::vector<RouteFix> fixes;
  int left = 0;
  for (int second = 0; second <= track.duration; ++second) {
    const SensorSample sample = track.SampleAt(second);
    const PositionRow& p = sample.position;
    if (p.latitude == 0.0 && p.longitude == 0.0) continue;  // no fix in that second
    if (!track.MapPositionAt(second) || !IsPlausibleFix(p.latitude, p.longitude, sample.speed)) {
      ++left;
      continue;
    }
    fixes.push_back({second, p.latitude, p.longitude, static_cast<double>(sample.speed), sample.fixTime});
  }
  if (dropped) *dropped = left;
  return fixes;
}

std::vector<RouteFix> RouteLine(const SensorTrack& track, int* dropped) {
  if (track.fineFixes.empty()) return RouteFixes(track, dropped);
  std::vector<RouteFix> fixes;
  fixes.reserve(track.fineFixes.size());
  int left = 0;
  for (const FineFix& f : track.fineFixes) {
    // The speed is checked as the rows check theirs, in whole km/h.
    const auto kmh = static_cast<std::int32_t>(std::clamp(f.speed, -1.0, 1e6));
    if (f.latitude == 0.0 || f.longitude == 0.0 || !IsPlausibleFix(f.latitude, f.longitude, kmh) ||
        f.timeMs / 1000 > static_cast<std::uint32_t>(std::max(track.duration, 0))) {
      ++left;
      continue;
    }
    fixes.push_back({static_cast<int>(f.timeMs / 1000), f.latitude, f.longitude, f.speed, f.time});
  }
  if (dropped) *dropped = left;
  return fixes;
}

}  // namespace vizo
