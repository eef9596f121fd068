/*
 * Sets up the process for Qt WebEngine before the application object exists and tells the caller
 * whether the browser can run under the current user.
 */
#include "platform/WebEngineStart.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <unistd.h>

namespace vizo {

bool PrepareWebEngine() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  if (qgetenv(kNoSandboxVariable) == "1") qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (geteuid() != 0) return true;
  // Read after the request above was passed on, so that kNoSandboxVariable counts here too.
  return qgetenv("QTWEBENGINE_DISABLE_SANDBOX") == "1" ||
         qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox");
}

const char* WebEngineUnavailableText() {
  return "vizoviewer: running as root, the map and the print preview are off: the embedded browser's "
         "sandbox does not run as root. Start the viewer as a normal user, or set "
         "VIZO_WEBENGINE_NO_SANDBOX=1 to run the browser without its sandbox.";
}

}  // namespace vizo
