#include "drivedata/RouteFixes.h"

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
    fixes.push_back({second, p.latitude, p.longitude, sample.speed, sample.fixTime});
  }
  if (dropped) *dropped = left;
  return fixes;
}

}  // namespace vizo
