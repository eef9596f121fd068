#pragma once
// What the three map windows share: the browser with the map page, the script bridge, the
// readiness check, the command handling and the keys.

#include <QUrl>
#include <filesystem>
#include <optional>
#include <vector>

#include "map/MapViewState.h"
#include "map/WebPage.h"
#include "platform/WndBase.h"

class QWebEngineProfile;
class QWebEngineView;

namespace vizo {

class CMapPage;
class IMapHost;

class CMapDlg : public CWndBase {
  Q_OBJECT
 public:
  static constexpr int kTimerReady = 0;

  // With loadNow the page file is loaded at once, else on StartLoading; the window starts hidden.
  CMapDlg(QWidget* owner, IMapHost& host, MapWindowRole role, QWebEngineProfile* profile,
          const std::filesystem::path& pageFile, bool loadNow = true);
  ~CMapDlg() override;

  MapWindowRole Role() const { return role_; }
  bool Ready() const { return ready_; }
  // Loads the page unless that has begun already.
  void StartLoading();
  bool LoadingStarted() const { return started_; }
  QWebEngineView* View() const { return view_; }
  CMapPage* Page() const { return page_; }
  CWebPage& Bridge() { return bridge_; }

  // Calls a script function of the page; false when the page is not there yet.
  bool Call(const ScriptCall& call, CWebPage::Done done = {});
  void CallAll(const std::vector<ScriptCall>& calls);
  // Marker (and, when following, the map) to a position with a fix. A hidden map only keeps the
  // position and goes there when its view is pushed again.
  void MoveTo(double latitude, double longitude);
  // The stored view into the page.
  void PushView();
  // A new route is in the page: the view fits it when the window is next shown, or at once when
  // now is set and it is shown, unless the user has moved that map since the route came.
  void FitRouteWhenShown(bool now);
  // Last in showing a window, after the stored view: the fit of a route that came since.
  void FitRouteIfDue();
  // To the position kept while the map was hidden, if any.
  void GoToHeldPosition();
  // How far the car has driven along the route: drawn at once when shown, else kept for the
  // next showing (GoToHeldPosition sends it with the position).
  void ShowRouteProgress(ScriptCall call);
  // Forgets the position kept while hidden (another card's recordings come next).
  void DropHeldMove() { heldMove_.reset(); }

  void OnTimer(int id) override;

 signals:
  // The page was found ready.
  void ready();

 protected:
  IMapHost& Host() const { return host_; }
  // Where the browser sits once the page is ready.
  virtual QRect BrowserRect() const = 0;
  // Called once when the page is found ready.
  virtual void OnReady() {}
  void PlaceBrowser(const QRect& rect);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CheckReady();
  void OnCommand(const MapCommand& command);

  IMapHost& host_;
  MapWindowRole role_;
  QWebEngineView* view_ = nullptr;
  CMapPage* page_ = nullptr;
  CWebPage bridge_;
  bool ready_ = false;
  bool checking_ = false;
  bool checkAgain_ = false;
  bool fitRoute_ = false;
  bool started_ = false;
  std::optional<ScriptCall> heldMove_;
  std::optional<ScriptCall> heldProgress_;
};

}  // namespace vizo
