#include "player/OrvVideoView.h"

#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>

#include "platform/ControlId.h"

namespace vizo {

COrvVideoView::COrvVideoView(const QString& caption, QWidget* parent) : QWidget(parent) {
  setWindowTitle(caption);
  SetControlId(this, kControlId);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);  // focus comes only from a double click
  StoreSize();
}

// Converting frames nobody sees would cost as much as the shown ones: the full-screen
// dialog keeps its rear view hidden at full size.
QSize COrvVideoView::FrameSize() const {
  if (!shown_) return {};
  return {frameWidth_.load(), frameHeight_.load()};
}

void COrvVideoView::PresentFrame(QImage frame) {
  {
    std::lock_guard lock(mutex_);
    frame_ = std::move(frame);
  }
  // One queued repaint at a time; the view is the context, so nothing runs after it is gone.
  if (!updatePending_.exchange(true)) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          updatePending_ = false;
          update();
        },
        Qt::QueuedConnection);
  }
}

void COrvVideoView::Repaint() { update(); }

void COrvVideoView::ClearFrame() {
  {
    std::lock_guard lock(mutex_);
    frame_ = QImage();
  }
  update();
}

QImage COrvVideoView::CurrentFrame() const {
  std::lock_guard lock(mutex_);
  return frame_;
}

void COrvVideoView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QImage frame = CurrentFrame();
  const QRect picture = PictureRect(frame.size());
  // Black bars where the picture, at its own aspect, does not fill the view.
  const QRegion bars = QRegion(rect()).subtracted(frame.isNull() ? QRegion() : QRegion(picture));
  for (const QRect& bar : bars) painter.fillRect(bar, Qt::black);
  if (frame.isNull()) return;
  // Frames come at the size they are shown; only the first ones after a resize are scaled
  // here, and those smoothly.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(picture, frame);
}

QRect COrvVideoView::PictureRect(QSize frame) const {
  const qreal ratio = devicePixelRatioF();
  const QSize shown = FitPicture(size(), frame / ratio);
  return QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
}

void COrvVideoView::resizeEvent(QResizeEvent* event) {
  StoreSize();
  QWidget::resizeEvent(event);
}

void COrvVideoView::showEvent(QShowEvent* event) {
  shown_ = true;
  QWidget::showEvent(event);
}

void COrvVideoView::hideEvent(QHideEvent* event) {
  shown_ = false;
  QWidget::hideEvent(event);
}

// Frames are made at the view's size in device pixels, so painting never scales them again.
void COrvVideoView::StoreSize() {
  const qreal ratio = devicePixelRatioF();
  frameWidth_ = qRound(width() * ratio);
  frameHeight_ = qRound(height() * ratio);
}

void COrvVideoView::mouseDoubleClickEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  QWidget::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton) emit DoubleClicked();
}

}  // namespace vizo
