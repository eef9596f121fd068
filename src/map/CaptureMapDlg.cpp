#include "map/CaptureMapDlg.h"

#include <QWebEngineView>
#include <utility>

#include "map/MapHost.h"
#include "map/MapPage.h"

namespace vizo {

CCaptureMapDlg::CCaptureMapDlg(QWidget* owner, IMapHost& host, QWebEngineProfile* profile,
                               const std::filesystem::path& pageFile)
    : CMapDlg(owner, host, MapWindowRole::Capture, profile, pageFile) {
  setWindowTitle(QStringLiteral("Print map"));
  setGeometry(QRect(QPoint(0, 0), kSize));
  // Never mapped on the screen, yet "shown" for the browser, which then keeps drawing the page
  // so that it can be taken at any time. The border of the browser falls outside the window.
  setAttribute(Qt::WA_DontShowOnScreen);
  setWindowOpacity(0.0);
  PlaceBrowser(BrowserRect());
  show();
  connect(Page(), &QWebEnginePage::loadFinished, this, [this](bool ok) {
    if (ok && !heldView_.empty()) CallAll(std::exchange(heldView_, {}));
  });
}

void CCaptureMapDlg::PreparePrintView(double latitude, double longitude, std::vector<ScriptCall> calls) {
  for (ScriptCall& call : PrintViewCalls(Host().ViewState(), latitude, longitude)) calls.push_back(std::move(call));
  if (Page()->Loading() || Page()->url() != Page()->PageUrl())
    heldView_ = std::move(calls);
  else
    CallAll(calls);
}

QImage CCaptureMapDlg::TakeMap() {
  if (Page()->Loading() || Page()->url() != Page()->PageUrl()) return {};
  const QImage page = View()->grab().toImage();
  if (page.isNull()) return {};
  // The view's origin lies 2 pixels outside the window: the client area starts at (2, 2).
  return page.copy(QRect(QPoint(2, 2), kSize));
}

}  // namespace vizo
