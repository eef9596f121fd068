#pragma once
// The three map windows of the main window (small, large and the capture map for printing) with
// the view they share, the browser profile they load their page with, and the main window's two
// map timers: 500 ms after start the small map takes its place, 10 s after start the watch over
// browser message windows ends.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <filesystem>

#include "app/Satellites.h"
#include "map/CaptureMapDlg.h"
#include "map/LargeMapDlg.h"
#include "map/MapHost.h"
#include "map/MapProfile.h"
#include "map/MapSources.h"
#include "map/SmallMapDlg.h"

namespace vizo {

class CVizoViewerDlg;

class CMapWindows : public QObject, public IMapWindows, public IMapHost {
  Q_OBJECT
 public:
  static constexpr int kPlaceSmallMs = 500;      // main-window timer 6
  static constexpr int kPagesSettledMs = 10000;  // main-window timer 5
  static constexpr int kPagesSettled = 3;

  // The page is loaded from tempFolder/_map.html, written there at start-up.
  CMapWindows(CVizoViewerDlg& main, const std::filesystem::path& tempFolder, const TileSources& sources);
  ~CMapWindows() override;

  CSmallMapDlg* Small() const { return small_; }
  CLargeMapDlg* Large() const { return large_; }
  CCaptureMapDlg* Capture() const { return capture_; }
  int LoadedPages() const { return loadedPages_; }
  QWebEngineProfile* Profile() const { return profile_.Profile(); }

  // IMapWindows
  void ShowCurrent(bool show) override;
  void MoveTo(const PositionRow& position) override;
  void ShowRoute(const MapRoute& route) override;
  void ShowRouteProgress(int second) override;
  void CentreAfterCardLoad() override;
  void FollowMainWindow() override;
  void SetActive(bool active) override;
  void EnableWindows(bool enabled) override;
  void HideSmall() override;
  void RestoreSmall(bool mapShown) override;
  void PreparePrintView(double latitude, double longitude) override;
  QImage TakePrintMap() override;

  // IMapHost
  MapViewState& ViewState() override { return state_; }
  QRect MainWindowRect() const override;
  void PageLoaded() override { ++loadedPages_; }
  void SwitchMap(MapSwitch to) override;
  void PlaceSatellites() override;
  void MapKey(int key) override;
  void RouteClicked(int second) override;

 private:
  void PlaceSmall();

  CVizoViewerDlg& main_;
  CMapProfile profile_;
  MapViewState state_;
  QPointer<CSmallMapDlg> small_;
  QPointer<CLargeMapDlg> large_;
  QPointer<CCaptureMapDlg> capture_;
  bool cardLoaded_ = false;
  MapRoute route_;
  int routeProgress_ = -1;  // the second last drawn as driven
  QTimer placeSmall_;
  QTimer pagesSettled_;
  int loadedPages_ = 0;
};

}  // namespace vizo
