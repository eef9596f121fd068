#include "platform/WebEngineStart.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <unistd.h>

namespace vizo {

namespace {

// All our pages are one site, and several renderers parsing the map page and Leaflet at once
// only compete for the cores: one renderer serves every page, unless the user chose how the
// browser splits its pages into processes.
void ShareOneRenderer() {
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  for (const char* chosen : {"--renderer-process-limit", "--process-per-", "--single-process"}) {
    if (flags.contains(chosen)) return;
  }
  if (!flags.isEmpty()) flags += ' ';
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + "--renderer-process-limit=1");
}

}  // namespace

bool PrepareWebEngine() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  ShareOneRenderer();
  if (qgetenv(kNoSandboxVariable) == "1") qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (geteuid() != 0) return true;
  return qgetenv("QTWEBENGINE_DISABLE_SANDBOX") == "1" ||
         qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox");
}

const char* WebEngineUnavailableText() {
  return "vizoviewer: running as root, the map and the print preview are off: the embedded browser's "
         "sandbox does not run as root. Start the viewer as a normal user, or set "
         "VIZO_WEBENGINE_NO_SANDBOX=1 to run the browser without its sandbox.";
}

}  // namespace vizo
