#include "map/MapRoute.h"

#include <algorithm>

#include "drivedata/RouteFixes.h"
#include "platform/NumText.h"

namespace vizo {

bool MapRoute::HasFix(int second) const {
  for (const auto& run : runs) {
    if (run.empty() || second < run.front().second || second > run.back().second) continue;
    // A run holds every second from its first to its last, some with several fixes.
    const auto at =
        std::lower_bound(run.begin(), run.end(), second, [](const RoutePoint& p, int s) { return p.second < s; });
    return at != run.end() && at->second == second;
  }
  return false;
}

MapRoute MapRouteOf(const SensorTrack& track) {
  // The same fixes the track exports write, so the line on the map is the exported route.
  MapRoute route;
  int previous = -2;
  for (const RouteFix& fix : RouteLine(track)) {
    if (fix.second != previous + 1 && fix.second != previous) route.runs.emplace_back();
    previous = fix.second;
    route.runs.back().push_back({fix.second, fix.latitude, fix.longitude});
  }
  return route;
}

ScriptCall SetRouteCall(const MapRoute& route) {
  std::string json = "[";
  for (std::size_t r = 0; r < route.runs.size(); ++r) {
    if (r > 0) json += ',';
    json += '[';
    const auto& run = route.runs[r];
    for (std::size_t i = 0; i < run.size(); ++i) {
      if (i > 0) json += ',';
      json += '[' + std::to_string(run[i].second) + ',' + FormatFixed(run[i].latitude, 6) + ',' +
              FormatFixed(run[i].longitude, 6) + ']';
    }
    json += ']';
  }
  json += ']';
  return {"setRoute", {std::move(json)}};
}

ScriptCall RouteProgressCall(int second) { return {"setRouteProgress", {std::to_string(second)}}; }

ScriptCall FitRouteCall() { return {"fitRoute", {}}; }

}  // namespace vizo
