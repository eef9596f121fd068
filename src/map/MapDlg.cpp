#include "map/MapDlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <utility>

#include "map/MapHost.h"
#include "map/MapPage.h"
#include "map/MapRoute.h"

namespace vizo {

namespace {

constexpr int kFirstCheckMs = 500;
constexpr int kRecheckMs = 1000;

QUrl PageUrl(const std::filesystem::path& file) {
  return QUrl::fromLocalFile(QString::fromStdString(file.lexically_normal().string()));
}

}  // namespace

CMapDlg::CMapDlg(QWidget* owner, IMapHost& host, MapWindowRole role, QWebEngineProfile* profile,
                 const std::filesystem::path& pageFile, bool loadNow)
    : CWndBase(owner, Kind::Satellite), host_(host), role_(role) {
  // The browser draws only into a window whose owner already has its own window on the X server
  // (made later, the map stays black): the owner's is made first.
  if (owner) owner->winId();
  view_ = new QWebEngineView(this);
  page_ = new CMapPage(profile, PageUrl(pageFile), role != MapWindowRole::Capture, view_);
  view_->setPage(page_);
  view_->setContextMenuPolicy(Qt::NoContextMenu);
  view_->setGeometry(0, 0, 0, 0);
  connect(page_, &CMapPage::commandReceived, this, &CMapDlg::OnCommand);
  // A page the browser takes for hidden loads at background pace; the maps are meant to be ready
  // before they are first shown.
  page_->setVisible(true);
  // The timer checks on; the end of the page's load is the first moment worth a look.
  connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) {
    if (ok && role_ != MapWindowRole::Capture) CheckReady();
  });
  // The page's own word that its map is built comes long before the load ends (tiles).
  connect(page_, &CMapPage::built, this, [this] {
    if (role_ != MapWindowRole::Capture) CheckReady();
  });
  qApp->installEventFilter(this);
  if (loadNow) StartLoading();
}

void CMapDlg::StartLoading() {
  if (started_) return;
  started_ = true;
  page_->Load();
  SetTimer(kTimerReady, kFirstCheckMs);
}

CMapDlg::~CMapDlg() {
  qApp->removeEventFilter(this);
  // Hidden while all of it is alive: a browser view that goes with the focus sends a key event to
  // its parts, which must not be half destroyed by then.
  view_->hide();
  KillTimer(kTimerReady);
  bridge_.SetDocument(nullptr);
}

void CMapDlg::PlaceBrowser(const QRect& rect) { view_->setGeometry(rect); }

bool CMapDlg::Call(const ScriptCall& call, CWebPage::Done done) {
  // The document is fetched when first needed, once the page has loaded.
  if (!bridge_.HasDocument() && !page_->Loading() && page_->url() == page_->PageUrl()) bridge_.SetDocument(page_);
  return bridge_.CallJScript(call, std::move(done));
}

void CMapDlg::ShowRouteProgress(ScriptCall call) {
  if (isVisible())
    Call(call);
  else
    heldProgress_ = std::move(call);
}

void CMapDlg::CallAll(const std::vector<ScriptCall>& calls) {
  for (const ScriptCall& call : calls) Call(call);
}

void CMapDlg::MoveTo(double latitude, double longitude) {
  auto call = MoveCall(latitude, longitude);
  if (!call) return;
  // A map nobody sees would still lay out and draw its page every second.
  if (isVisible())
    Call(*call);
  else
    heldMove_ = std::move(call);
}

void CMapDlg::PushView() { CallAll(PushViewCalls(host_.ViewState())); }

void CMapDlg::FitRouteWhenShown(bool now) {
  fitRoute_ = true;
  if (now && isVisible()) FitRouteIfDue();
}

void CMapDlg::FitRouteIfDue() {
  // A page that is not there yet fits at its next showing.
  if (fitRoute_ && Call(FitRouteCall())) fitRoute_ = false;
}

void CMapDlg::GoToHeldPosition() {
  if (heldMove_ && Call(*heldMove_)) heldMove_.reset();
  if (heldProgress_ && Call(*heldProgress_)) heldProgress_.reset();
}

void CMapDlg::OnTimer(int id) {
  if (id != kTimerReady) return;
  KillTimer(kTimerReady);
  if (role_ != MapWindowRole::Capture) {
    CheckReady();
  } else if (!page_->Loading() && page_->url() == page_->PageUrl()) {
    // The capture map checks once and is not re-armed: later calls take the document themselves.
    bridge_.SetDocument(page_);
  }
}

void CMapDlg::CheckReady() {
  if (ready_) return;
  // A look already on its way may have been taken before the page said it was built: one more
  // follows it at once.
  if (checking_) {
    checkAgain_ = true;
    return;
  }
  checking_ = true;
  checkAgain_ = false;
  QPointer<CMapDlg> self(this);
  // The page's address with its ready state: the browser's first empty document is "complete"
  // too, so only our page counts.
  // "interactive" counts once the page's Init has run (its map exists, or the map library is
  // missing and the page says so).
  page_->runJavaScript(
      QStringLiteral("location.href + '\\n' + document.readyState + '\\n' + "
                     "(typeof map_google === 'object' || typeof L === 'undefined')"),
      QWebEngineScript::MainWorld, [self](const QVariant& result) {
        if (!self) return;
        self->checking_ = false;
        const QStringList parts = result.toString().split(QLatin1Char('\n'));
        const bool ours = parts.size() == 3 && QUrl(parts[0]) == self->page_->PageUrl();
        const bool built = parts.value(2) == QLatin1String("true");
        if (ours && (parts[1] == QLatin1String("complete") || (parts[1] == QLatin1String("interactive") && built))) {
          self->ready_ = true;
          self->bridge_.SetDocument(self->page_);
          self->host_.PageLoaded();
          self->PlaceBrowser(self->BrowserRect());
          self->Call({"setMarker", {"0"}});
          self->OnReady();
          emit self->ready();
          return;
        }
        // A page that is still loading is left to finish; one that stopped is
        // loaded again.
        if (!self->page_->Loading()) self->page_->Load();
        if (std::exchange(self->checkAgain_, false))
          self->CheckReady();
        else
          self->SetTimer(kTimerReady, kRecheckMs);
      });
}

void CMapDlg::OnCommand(const MapCommand& command) {
  if (command.kind == MapCommandKind::SeekRoute) {
    host_.RouteClicked(std::stoi(command.first));  // at most seven digits
    return;
  }
  const MapSwitch to = ApplyMapCommand(host_.ViewState(), command, role_);
  if (to != MapSwitch::None) host_.SwitchMap(to);
}

bool CMapDlg::eventFilter(QObject* watched, QEvent* event) {
  // Keys over a map reach the player before the browser sees them; none reaches the page. The
  // receiver is only compared, never asked: the browser sends key events to its own objects
  // while they are being destroyed.
  if (event->type() == QEvent::KeyPress && role_ != MapWindowRole::Capture &&
      (watched == this || watched == view_ || watched == view_->focusProxy())) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_1 || key == Qt::Key_2)
      host_.MapKey(key);
    return true;
  }
  return CWndBase::eventFilter(watched, event);
}

}  // namespace vizo
