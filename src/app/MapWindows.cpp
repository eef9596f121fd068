#include "app/MapWindows.h"

#include <QCoreApplication>
#include <QMoveEvent>

#include "app/TempFiles.h"
#include "app/VizoViewerDlg.h"
#include "map/MapPage.h"

namespace vizo {

namespace {

std::vector<std::filesystem::path> PageFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const char* name : kMapTempFiles) files.push_back(folder / name);
  return files;
}

}  // namespace

CMapWindows::CMapWindows(CVizoViewerDlg& main, const std::filesystem::path& tempFolder, const TileSources& sources)
    : main_(main), profile_(sources), pageFile_(tempFolder / "_map.html") {
  // One page at a time, the small map first: pages parsing the map library side by side compete
  // for the cores and every one of them is late. The large map follows once the small one is ready (at once
  // when it is shown first), and the print map after the large one.
  small_ = new CSmallMapDlg(&main, *this, profile_.Profile(), pageFile_, PageFiles(tempFolder));
  large_ = new CLargeMapDlg(&main, *this, profile_.Profile(), pageFile_);
  connect(small_, &CMapDlg::ready, large_, &CMapDlg::StartLoading);
  connect(large_, &CMapDlg::ready, this, &CMapWindows::MakeCapture);
  // Calls sent before a page is ready are lost with the page's first document, and readiness
  // hides the marker: a card loaded in the meantime (a card given at start-up) is centred on
  // again once the page can take it.
  for (CMapDlg* map : {static_cast<CMapDlg*>(small_), static_cast<CMapDlg*>(large_)}) {
    connect(map, &CMapDlg::ready, this, [this, map] {
      if (cardLoaded_) map->CallAll(CentreCalls(state_));
      if (!route_.Empty()) {
        map->CallAll({SetRouteCall(route_), RouteProgressCall(routeProgress_)});
        map->FitRouteWhenShown(true);
      }
    });
  }

  placeSmall_.setSingleShot(true);
  connect(&placeSmall_, &QTimer::timeout, this, &CMapWindows::PlaceSmall);
  placeSmall_.start(kPlaceSmallMs);
  pagesSettled_.setSingleShot(true);
  connect(&pagesSettled_, &QTimer::timeout, this, [this] { loadedPages_ = kPagesSettled; });
  pagesSettled_.start(kPagesSettledMs);
}

CMapWindows::~CMapWindows() {
  // The pages go before the profile they were loaded with.
  delete small_.data();
  delete large_.data();
  delete capture_.data();
}

CCaptureMapDlg* CMapWindows::MakeCapture() {
  if (capture_) return capture_;
  capture_ = new CCaptureMapDlg(&main_, *this, profile_.Profile(), pageFile_);
  // The page files stay until the last page has read them.
  connect(capture_->Page(), &QWebEnginePage::loadFinished, small_.data(), [small = small_.data()](bool ok) {
    if (ok) small->DeletePageFilesSoon();
  });
  return capture_;
}

QRect CMapWindows::MainWindowRect() const { return main_.frameGeometry(); }

void CMapWindows::PlaceSmall() {
  small_->setGeometry(small_->Place());
  if (main_.Settings().map != 0 && state_.largeMap == "0")
    small_->ShowWindow();
  else
    small_->hide();
}

void CMapWindows::ShowCurrent(bool show) {
  const bool large = state_.largeMap != "0";
  if (!show) {
    (large ? static_cast<QWidget*>(large_) : small_)->hide();
  } else if (large) {
    large_->ShowWindow();
  } else {
    small_->ShowWindow();
  }
}

void CMapWindows::MoveTo(const PositionRow& position) {
  small_->MoveTo(position.latitude, position.longitude);
  large_->MoveTo(position.latitude, position.longitude);
}

void CMapWindows::ShowRoute(const MapRoute& route) {
  if (route == route_) return;
  route_ = route;
  routeProgress_ = -1;
  const ScriptCall call = SetRouteCall(route_);
  for (CMapDlg* map : {static_cast<CMapDlg*>(small_), static_cast<CMapDlg*>(large_)}) {
    map->Call(call);
    map->ShowRouteProgress(RouteProgressCall(routeProgress_));  // nothing driven yet
    // Fitted when the current map is shown after the recording's data, behind the stored zoom.
    if (!route_.Empty()) map->FitRouteWhenShown(false);
  }
}

void CMapWindows::ShowRouteProgress(int second) {
  // Once a second while playing: nothing to send while the second stays or there is no route.
  if (route_.Empty() || second == routeProgress_) return;
  routeProgress_ = second;
  // A hidden map keeps the last progress for its next showing: it draws nothing meanwhile.
  small_->ShowRouteProgress(RouteProgressCall(second));
  large_->ShowRouteProgress(RouteProgressCall(second));
}

void CMapWindows::RouteClicked(int second) {
  // Only a fix of the route on the maps now: a click that was on its way while another
  // recording opened is dropped.
  if (route_.HasFix(second)) main_.Controller().SeekRoute(second);
}

void CMapWindows::CentreAfterCardLoad() {
  cardLoaded_ = true;
  for (CMapDlg* map : {static_cast<CMapDlg*>(small_), static_cast<CMapDlg*>(large_)}) {
    map->DropHeldMove();
    map->CallAll(CentreCalls(state_));
  }
}

void CMapWindows::FollowMainWindow() {
  if (loadedPages_ < 1) return;
  small_->FollowMainWindow();
  large_->FollowMainWindow();
}

void CMapWindows::SetActive(bool active) {
  // Browser message windows are never shown (the pages' dialogs are silent), so the watch over
  // them while the pages load has nothing to close. The maps stay enabled while another window
  // is active: the click that brings a map to the front must act on it too, and a disabled
  // window drops it. Only the main window's dialogs disable them (EnableWindows).
  if (!active) return;
  small_->setEnabled(true);
  large_->setEnabled(true);
}

void CMapWindows::EnableWindows(bool enabled) {
  for (QWidget* map : {static_cast<QWidget*>(small_), static_cast<QWidget*>(large_)}) {
    if (map->isVisible()) map->setEnabled(enabled);
  }
}

void CMapWindows::HideSmall() { small_->hide(); }

void CMapWindows::RestoreSmall(bool mapShown) {
  if (mapShown && state_.largeMap == "0") small_->ShowWindow();
}

void CMapWindows::PreparePrintView(double latitude, double longitude) {
  // The print map gets the route only when it is taken: it does no work in between.
  MakeCapture()->PreparePrintView(latitude, longitude, {SetRouteCall(route_), RouteProgressCall(routeProgress_)});
}

QImage CMapWindows::TakePrintMap() { return MakeCapture()->TakeMap(); }

void CMapWindows::SwitchMap(MapSwitch to) {
  if (to == MapSwitch::ToLarge) {
    small_->hide();
    large_->ShowWindow();
  } else if (to == MapSwitch::ToSmall) {
    small_->ShowWindow();
    large_->hide();
  }
}

void CMapWindows::PlaceSatellites() {
  // As the main window does after a move of its own.
  QMoveEvent moved(main_.pos(), main_.pos());
  QCoreApplication::sendEvent(&main_, &moved);
}

void CMapWindows::MapKey(int key) {
  switch (key) {
    case Qt::Key_Space:
      main_.PlayOrPause();
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      main_.EnterOnOpenRow();
      break;
    case Qt::Key_1:
      main_.ToggleMirror(1);
      break;
    case Qt::Key_2:
      main_.ToggleMirror(2);
      break;
    default:
      break;
  }
}

}  // namespace vizo
