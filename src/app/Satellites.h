#pragma once
// The satellite windows the main window drives besides the list panel and the video windows:
// the graph strip and the map windows. Each is a small interface so a window can be added
// without reshaping the main window; one that does not exist is skipped.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "drivedata/SensorTrack.h"
#include "map/MapRoute.h"

class QImage;
class QWidget;

namespace vizo {

class IGraphStrip {
 public:
  virtual ~IGraphStrip() = default;
  virtual QWidget* Window() = 0;
  // The graph and bookmark markers of the opened recording.
  virtual void SetupGraph(const SensorTrack& track, const std::vector<int>& timeline,
                          const std::vector<std::uint8_t>& bookmarkFlags) = 0;
};

class IMapWindows {
 public:
  virtual ~IMapWindows() = default;
  // Shows the current map window (small or large) when show is true, hides both otherwise.
  virtual void ShowCurrent(bool show) = 0;
  // Both maps follow to a position with a fix.
  virtual void MoveTo(const PositionRow& position) = 0;
  // The opened recording's route (empty: none); the current map fits it when next shown.
  virtual void ShowRoute(const MapRoute& route) = 0;
  // The route driven up to this second (the second the maps follow to).
  virtual void ShowRouteProgress(int second) = 0;
  // After a card was loaded: the marker shown and the maps centred on the default place.
  virtual void CentreAfterCardLoad() = 0;
  // The main window moved: docked maps go along.
  virtual void FollowMainWindow() = 0;
  // The main window became active or inactive.
  virtual void SetActive(bool active) = 0;
  // A dialog of the main window is open: the visible maps are disabled with it, and enabled again.
  virtual void EnableWindows(bool enabled) = 0;
  // Printing: the small map steps aside while the frames are taken ...
  virtual void HideSmall() = 0;
  // ... and comes back by the map show flag, unless the large map is the current one.
  virtual void RestoreSmall(bool mapShown) = 0;
  // The invisible capture map pans to and marks a position with the stored zoom, style and
  // provider, its page buttons hidden.
  virtual void PreparePrintView(double latitude, double longitude) = 0;
  // The capture map's client area (300 x 450) as rendered now; the capture map is hidden
  // afterwards. A null image when there is nothing to take.
  virtual QImage TakePrintMap() = 0;
};

// The window that loads the report page and opens the print preview on it.
class IPrintWindow {
 public:
  virtual ~IPrintWindow() = default;
  virtual void Open(const std::filesystem::path& page) = 0;
};

}  // namespace vizo
