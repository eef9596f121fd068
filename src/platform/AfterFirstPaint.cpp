#include "platform/AfterFirstPaint.h"

#include <QEvent>
#include <QWidget>

namespace vizo {

CAfterFirstPaint::CAfterFirstPaint(QWidget& window, int latestMs, std::function<void()> step)
    : window_(&window), step_(std::move(step)) {
  window.installEventFilter(this);
  latest_.setSingleShot(true);
  connect(&latest_, &QTimer::timeout, this, &CAfterFirstPaint::Run);
  latest_.start(latestMs);
}

CAfterFirstPaint::~CAfterFirstPaint() {
  if (window_) window_->removeEventFilter(this);
}

bool CAfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
  // The paint event comes before the picture is painted and sent to the screen: the step
  // follows on the next turn of the event loop, when both are done.
  if (watched == window_ && event->type() == QEvent::Paint && !done_ && latest_.isActive()) {
    latest_.stop();
    QMetaObject::invokeMethod(this, &CAfterFirstPaint::Run, Qt::QueuedConnection);
  }
  return QObject::eventFilter(watched, event);
}

void CAfterFirstPaint::Run() {
  if (done_) return;
  done_ = true;
  latest_.stop();
  if (window_) window_->removeEventFilter(this);
  step_();
}

}  // namespace vizo
