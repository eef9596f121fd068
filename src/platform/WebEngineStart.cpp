#include "platform/WebEngineStart.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace vizo {

void PrepareWebEngine() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  if (qgetenv(kNoSandboxVariable) == "1") qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

}  // namespace vizo
