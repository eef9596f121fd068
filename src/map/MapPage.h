#pragma once
// The map page in a browser: its own load goes ahead, every other navigation is cancelled and
// (outside the capture map) read as a command of the page; the page's script dialogs stay silent.

#include <QUrl>
#include <QWebEnginePage>

#include "map/MapCommand.h"

namespace vizo {

class CMapPage : public QWebEnginePage {
  Q_OBJECT
 public:
  // readCommands false: navigations are cancelled without being read, and the page draws
  // without animations, as it is only ever taken as a picture (capture map).
  CMapPage(QWebEngineProfile* profile, const QUrl& pageUrl, bool readCommands, QObject* parent = nullptr);

  const QUrl& PageUrl() const { return pageUrl_; }
  // Loads the page; it counts as loading from here on, before the browser has even started.
  void Load();
  // A load of the page itself is under way.
  bool Loading() const { return loading_; }

 signals:
  // A command the page sent, already cancelled; delivered after the navigation check returns.
  void commandReceived(const vizo::MapCommand& command);
  // The page's script says its map is built (it may still be loading tiles and pictures).
  void built();

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
  bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
  bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                        QString* result) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                const QString& sourceID) override;

 private:
  QUrl pageUrl_;
  bool readCommands_;
  bool loading_ = false;
};

}  // namespace vizo
