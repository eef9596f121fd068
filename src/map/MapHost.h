#pragma once
// What a map window asks of the object that holds all three: the shared view, where the main
// window stands, the switch between small and large map, and the keys it passes on.

#include <QRect>

#include "map/MapViewState.h"

namespace vizo {

class IMapHost {
 public:
  virtual ~IMapHost() = default;
  virtual MapViewState& ViewState() = 0;
  // The main window's frame on the screen.
  virtual QRect MainWindowRect() const = 0;
  // A small or large map found its page ready: one more loaded page.
  virtual void PageLoaded() = 0;
  // "changeLargeMap" from the small map, "changeSmallMap" (or the close button) from the large.
  virtual void SwitchMap(MapSwitch to) = 0;
  // The main window places its satellites again, as after a move.
  virtual void PlaceSatellites() = 0;
  // Space, Enter, 1 and 2 pressed over a map.
  virtual void MapKey(int key) = 0;
  // A click on the route: the second of the fix nearest to it.
  virtual void RouteClicked(int second) = 0;
};

}  // namespace vizo
