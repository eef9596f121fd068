#include "platform/WebEngineStart.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QtGlobal>

#include <unistd.h>

// Qt's own setter of the context every context shares with (WebEngine sets it the same way).
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace vizo {

namespace {

QOpenGLContext* reservedContext = nullptr;

// Before the GUI goes down, as WebEngine does with the context it makes itself.
void DeleteReservedContext() {
  if (QOpenGLContext::globalShareContext() == reservedContext) qt_gl_set_global_share_context(nullptr);
  delete reservedContext;
  reservedContext = nullptr;
}

}  // namespace

bool PrepareWebEngine() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  if (qgetenv(kNoSandboxVariable) == "1") qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (geteuid() != 0) return true;
  // Read after the request above was passed on, so that kNoSandboxVariable counts here too.
  return qgetenv("QTWEBENGINE_DISABLE_SANDBOX") == "1" ||
         qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox");
}

void DeferSharedGlContext() {
  if (reservedContext || QOpenGLContext::globalShareContext()) return;
  // Set as the shared context before the application object exists, so neither Qt nor WebEngine
  // makes one while it sets up; it is made for real later, on the screen the browser will use.
  reservedContext = new QOpenGLContext;
  qt_gl_set_global_share_context(reservedContext);
  qAddPostRoutine(DeleteReservedContext);
}

bool MakeSharedGlContext() {
  QOpenGLContext* shared = QOpenGLContext::globalShareContext();
  if (!shared) return false;
  if (shared == reservedContext && !shared->isValid()) {
    shared->setScreen(QGuiApplication::primaryScreen());
    shared->setFormat(QSurfaceFormat::defaultFormat());
    shared->create();
  }
  return shared->isValid();
}

const char* WebEngineUnavailableText() {
  return "vizoviewer: running as root, the map and the print preview are off: the embedded browser's "
         "sandbox does not run as root. Start the viewer as a normal user, or set "
         "VIZO_WEBENGINE_NO_SANDBOX=1 to run the browser without its sandbox.";
}

}  // namespace vizo
