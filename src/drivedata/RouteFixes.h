#pragma once
// The fixes of a sensor track that make up its route: what the map draws and what the track
// exports (GPX, KML, CSV) write, so every view of the drive shows the same points.

#include <cstdint>
#include <vector>

#include "drivedata/SensorTrack.h"

namespace vizo {

struct RouteFix {
  int second = 0;  // the row of the track
  double latitude = 0.0;
  double longitude = 0.0;
  double speed = 0.0;  // km/h (whole km/h in a row of the track)
  FixTime time;        // UTC, when the sentence gave one
};

// The rows in second order whose position the map would follow to (latitude and longitude
// both non-zero) and that are plausible fixes (IsPlausibleFix). A track read from a
// recording holds only such rows; a row of a track put together otherwise that breaks the
// rule is left out and counted in dropped (when given).
std::vector<RouteFix> RouteFixes(const SensorTrack& track, int* dropped = nullptr);

// The points of the route's line, which the map draws and GPX and KML write: the track's fine
// fixes when it has them (several a second, each with the second it lies in as its second),
// under the same rule as the rows; RouteFixes otherwise.
std::vector<RouteFix> RouteLine(const SensorTrack& track, int* dropped = nullptr);

}  // namespace vizo
