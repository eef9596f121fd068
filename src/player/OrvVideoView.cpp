#include "player/OrvVideoView.h"

#include <QMetaObject>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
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
    sample_.reset();
  }
  ScheduleUpdate();
}

bool COrvVideoView::PresentSample(GstSample* sample, FrameEffects effects) {
  {
    std::lock_guard lock(mutex_);
    sample_.reset(gst_sample_ref(sample));
    effects_ = effects;
    frame_ = QImage();
  }
  ScheduleUpdate();
  return true;
}

// One queued repaint at a time; the view is the context, so nothing runs after it is gone.
void COrvVideoView::ScheduleUpdate() {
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
    sample_.reset();
  }
  update();
}

QSize COrvVideoView::DevicePictureSize(GstSample* sample) const {
  return FitPicture(QSize(frameWidth_, frameHeight_), CFrameConverter::DisplaySize(sample));
}

QImage COrvVideoView::CurrentFrame() const {
  GstSamplePtr sample;
  FrameEffects effects;
  {
    std::lock_guard lock(mutex_);
    if (!sample_) return frame_;
    sample.reset(gst_sample_ref(sample_.get()));
    effects = effects_;
  }
  CFrameConverter converter;  // the view's own is the painter's
  return converter.Convert(sample.get(), DevicePictureSize(sample.get()), effects);
}

void COrvVideoView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  GstSamplePtr sample;
  FrameEffects effects;
  QImage frame;
  {
    std::lock_guard lock(mutex_);
    if (sample_) sample.reset(gst_sample_ref(sample_.get()));
    effects = effects_;
    frame = frame_;
  }
  const QSize size = sample ? DevicePictureSize(sample.get()) : frame.size();
  const bool none = size.isEmpty() || (!sample && frame.isNull());
  const QRect picture = PictureRect(size);
  // Black bars where the picture, at its own aspect, does not fill the view.
  const QRegion bars = QRegion(rect()).subtracted(none ? QRegion() : QRegion(picture));
  for (const QRect& bar : bars) painter.fillRect(bar, Qt::black);
  if (none) return;
  if (sample) {
    if (PaintInPlace(painter, event->region(), picture, sample.get(), effects)) return;
    frame = converter_.Convert(sample.get(), size, effects);
    if (frame.isNull()) {
      painter.fillRect(picture, Qt::black);
      return;
    }
  }
  // A frame made by the sender comes at the size it is shown; only the first ones after a
  // resize are scaled here, and those smoothly.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(picture, frame);
}

// The usual case: the painter draws into the window's 32-bit picture at the view's own pixel
// scale, and the whole picture is to be painted. The frame is then converted right into
// that memory; drawing a converted frame would copy every pixel once more.
bool COrvVideoView::PaintInPlace(QPainter& painter, const QRegion& region, const QRect& picture, GstSample* sample,
                                 FrameEffects effects) {
  QPaintEngine* engine = painter.paintEngine();
  QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return false;
  const QImage& window = *static_cast<const QImage*>(device);
  if (window.format() != QImage::Format_RGB32 && window.format() != QImage::Format_ARGB32_Premultiplied) {
    return false;
  }
  const QTransform transform = painter.deviceTransform();
  if (transform.type() > QTransform::TxTranslate || !QRegion(picture).subtracted(region).isEmpty()) return false;
  const QRect place = picture.translated(qRound(transform.dx()), qRound(transform.dy()));
  if (!window.rect().contains(place)) return false;
  // The painter's device is written in place, as the painter itself does; taking the bits
  // through the non-const accessors could detach (copy) the window's whole picture.
  auto* first = const_cast<uchar*>(window.constScanLine(place.y())) + place.x() * 4;
  QImage target(first, place.width(), place.height(), window.bytesPerLine(), window.format());
  return converter_.ConvertInto(sample, target, effects);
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
