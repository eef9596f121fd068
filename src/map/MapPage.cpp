#include "map/MapPage.h"

#include <QMetaObject>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace vizo {

CMapPage::CMapPage(QWebEngineProfile* profile, const QUrl& pageUrl, bool readCommands, QObject* parent)
    : QWebEnginePage(profile, parent), pageUrl_(pageUrl), readCommands_(readCommands) {
  qRegisterMetaType<vizo::MapCommand>();
  if (!readCommands) {
    QWebEngineScript still;
    still.setName(QStringLiteral("vizo-still"));
    still.setInjectionPoint(QWebEngineScript::DocumentCreation);
    still.setWorldId(QWebEngineScript::MainWorld);
    still.setSourceCode(QStringLiteral("window.vizoStill = true;"));
    scripts().insert(still);
  }
  connect(this, &QWebEnginePage::loadStarted, this, [this] { loading_ = true; });
  // A cancelled command also ends in loadFinished(false); only the page's own load counts.
  connect(this, &QWebEnginePage::loadFinished, this, [this](bool) { loading_ = false; });
}

void CMapPage::Load() {
  loading_ = true;
  load(pageUrl_);
}

bool CMapPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
  // Only the page's own address loads; another file named like it, a script or any other
  // address is cancelled.
  if (url.adjusted(QUrl::RemoveFragment) == pageUrl_) return true;
  if (readCommands_) {
    MapCommand command = ParseMapCommand(url.toString().toStdString());
    if (command.kind != MapCommandKind::Ignored && command.kind != MapCommandKind::PageLoad) {
      // The browser is inside its navigation check: act once it has returned.
      QMetaObject::invokeMethod(
          this, [this, command = std::move(command)] { emit commandReceived(command); }, Qt::QueuedConnection);
    }
  }
  return false;
}

void CMapPage::javaScriptAlert(const QUrl&, const QString&) {}

bool CMapPage::javaScriptConfirm(const QUrl&, const QString&) { return false; }

bool CMapPage::javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) { return false; }

void CMapPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                        const QString& sourceID) {
  // Only a hint: the host looks at the page itself before it counts it as ready.
  if (message == QLatin1String("vizo:built") && QUrl(sourceID).adjusted(QUrl::RemoveFragment) == pageUrl_) emit built();
}

}  // namespace vizo
