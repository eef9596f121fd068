#pragma once
// The open recording's route as the maps draw it: its fixes in runs of consecutive seconds (a
// second without a fix breaks the line; a camera that takes several fixes a second gives a
// second several points), and the script calls that hand it and the driven part to a page.

#include <string>
#include <vector>

#include "drivedata/SensorTrack.h"
#include "map/MapViewState.h"

namespace vizo {

struct RoutePoint {
  int second = 0;
  double latitude = 0.0;
  double longitude = 0.0;

  bool operator==(const RoutePoint&) const = default;
};

struct MapRoute {
  // Each run holds fixes of consecutive seconds (one or more per second), in order; runs
  // follow each other in time.
  std::vector<std::vector<RoutePoint>> runs;

  bool Empty() const { return runs.empty(); }
  // Whether the second has a fix on the route.
  bool HasFix(int second) const;

  bool operator==(const MapRoute&) const = default;
};

// The points of the track's route line (RouteLine: the fine fixes when there are any, else
// every second with a fix, both coordinates non-zero, as the map follows them).
MapRoute MapRouteOf(const SensorTrack& track);

// setRoute with the runs as JSON text: [[[second, latitude, longitude], ...], ...]; the points
// of one second share it.
ScriptCall SetRouteCall(const MapRoute& route);
// setRouteProgress: the part up to this second drawn as driven.
ScriptCall RouteProgressCall(int second);
// fitRoute: the view fitted to the whole route, unless the user has zoomed or moved that map
// since the route came.
ScriptCall FitRouteCall();

}  // namespace vizo
