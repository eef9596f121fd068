/*
 * Turns mouse positions into slider values and back, and paints the bar from the two pictures.
 * SetSkin fixes the widths, SetRange the value span and SetLimits the part the thumb may reach;
 * SetLimits and SetMark store pixel positions worked out from the width and range of that moment,
 * so they come after both. Position changes pass through MoveTo, which clamps and repaints but
 * tells nobody. The parent hears only from the mouse handlers: press, then drags, then one commit
 * at release if the value changed.
 */
#include "skin/MySliderCtrl.h"

#include "platform/ControlId.h"
#include "platform/ControlNotify.h"
#include "skin/SkinImages.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace vizo {

CMySliderCtrl::CMySliderCtrl(QWidget* parent, int id) : QWidget(parent) {
  SetControlId(this, id);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CMySliderCtrl::SetSkin(int trackId, int thumbId, int width, int height, int thumbWidth, int thumbHeight) {
  SetSkinImages(LoadSkinBitmap(trackId), LoadSkinBitmap(thumbId), width, height, thumbWidth, thumbHeight);
}

void CMySliderCtrl::SetSkinImages(const QPixmap& track, const QPixmap& thumbs, int width, int height, int thumbWidth,
                                  int thumbHeight) {
  thumbs_ = thumbs;
  if (!thumbs_.isNull()) thumbs_.setMask(thumbs_.createMaskFromColor(QColor(255, 0, 255)));
  track_ = track;
  thumbW_ = thumbWidth;
  thumbH_ = thumbHeight;
  stripWidth_ = track_.width() - thumbWidth;
  width_ = width;
  height_ = height;
  channel_ = width - thumbWidth;
  resize(width, height);
  update();
}

// The centre of the thumb at that value. With width 300, thumb 8 and range 0 to 99, value 40 gives
// 292 * 40 / 99 = 117, plus 4 and 1 = 122. At the minimum it is still at least 1, which leaves a
// markPixel_ of 0 free to mean no mark.
int CMySliderCtrl::PixelOf(int value) const { return channel_ * (value - min_) / range_ + thumbW_ / 2 + 1; }

int CMySliderCtrl::ThumbX() const { return channel_ * pos_ / range_; }

int CMySliderCtrl::ClampToLimits(int value) const {
  return limitsActive_ ? std::clamp(value, lower_, std::max(lower_, upper_)) : value;
}

void CMySliderCtrl::MoveTo(int value) {
  pos_ = ClampToLimits(value);
  update();
}

void CMySliderCtrl::SetRange(int n) {
  if (n > 0) {
    min_ = 0;
    max_ = n;
  } else if (n < 0) {
    min_ = n;
    max_ = 0;
  } else {
    // Zero still gives a span of 1, since range_ is used as a divisor.
    min_ = 0;
    max_ = 1;
  }
  range_ = max_ - min_;
  lower_ = std::clamp(lower_, min_, max_);
  upper_ = std::clamp(upper_, min_, max_);
  if (limitsActive_ && (pos_ < lower_ || pos_ > upper_)) MoveTo(pos_);
}

void CMySliderCtrl::SetLimits(int n) {
  lower_ = std::clamp(std::min(n, 0), min_, max_);
  upper_ = std::clamp(std::max(n, 0), min_, max_);
  limitsActive_ = true;
  lowerPixel_ = PixelOf(lower_);
  upperPixel_ = PixelOf(upper_);
  if (pos_ < lower_ || pos_ > upper_) MoveTo(pos_);
}

void CMySliderCtrl::SetPos(int value) {
  // Refused while the button is down, so updates from outside cannot pull the thumb from the
  // user's hand.
  if (value == pos_ || buttonHeld_) return;
  MoveTo(value);
}

void CMySliderCtrl::SetMark(int value) {
  markValue_ = value;
  markPixel_ = PixelOf(value);
}

void CMySliderCtrl::paintEvent(QPaintEvent*) {
  if (track_.isNull()) return;
  QPainter painter(this);
  const auto strip = [this](int k) { return QRect(0, k * thumbH_, std::max(1, stripWidth_), thumbH_); };
  const int w = width(), h = height();
  // Both pixels stay 0 until SetLimits is called; the whole bar is then drawn from row 1 of the
  // track picture.
  if (lowerPixel_ >= upperPixel_) {
    painter.drawPixmap(QRect(0, 0, w, h), track_, strip(1));
  } else if (markPixel_) {
    painter.drawPixmap(QRect(0, 0, markPixel_, h), track_, strip(2));
    painter.drawPixmap(QRect(markPixel_, 0, w - markPixel_, h), track_, strip(3));
  } else {
    painter.drawPixmap(QRect(0, 0, w, h), track_, strip(2));
    painter.drawPixmap(QRect(upperPixel_, 0, w - upperPixel_, h), track_, strip(3));
  }
  const int index = dragging_ ? 2 : 1;
  painter.drawPixmap(QPoint(ThumbX(), 0), thumbs_, QRect(index * thumbW_, 0, thumbW_, thumbH_));
}

void CMySliderCtrl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  oldPos_ = pos_;
  buttonHeld_ = true;
  if (dragging_) return;
  update();
  const int x = event->position().toPoint().x();
  const int thumbX = ThumbX();
  if (thumbX < x && x < thumbX + thumbW_) {
    grabOffset_ = x - thumbX;
    dragging_ = true;
  } else {
    const int xs = x - thumbW_ / 2;
    if (xs >= 0 && xs <= channel_) {
      // Clicking right of the thumb rounds up by half a step, left of it truncates.
      const int r = xs > thumbX ? channel_ / range_ / 2 : 0;
      // Clicking x = 160 with the thumb at 117: xs = 156, r = 292 / 99 / 2 = 1, value = 157 * 99 /
      // 292 = 53.
      const int value = (xs + r) * range_ / channel_;
      if (value != pos_) MoveTo(value);
    }
  }
  NotifyParent(this, kNotifySliderPress);
}

void CMySliderCtrl::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) {
    hoverTracking_ = true;
    if (!buttonHeld_) NotifyParent(this, kNotifySliderHover);
    return;
  }
  const int d = event->position().toPoint().x() - grabOffset_;
  int value;
  if (d > channel_)
    value = max_;
  else if (d < 0)
    value = min_;
  else
    value = range_ * (d + channel_ / range_ / 2) / channel_;
  if (value != pos_) MoveTo(value);
  NotifyParent(this, kNotifySliderDrag);
}

void CMySliderCtrl::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !buttonHeld_) return;
  // Cleared before the commit goes out, so a SetPos in answer to it is accepted.
  buttonHeld_ = false;
  if (dragging_) {
    dragging_ = false;
    update();
  }
  CaptureEnded();
}

// Qt sends the second press of a double click as this event, so without forwarding it would be
// lost.
void CMySliderCtrl::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CMySliderCtrl::CaptureEnded() {
  if (pos_ != oldPos_) {
    oldPos_ = pos_;
    NotifyParent(this, kNotifySliderCommit);
  }
}

void CMySliderCtrl::leaveEvent(QEvent* event) {
  if (hoverTracking_) {
    hoverTracking_ = false;
    NotifyParent(this, kNotifySliderLeave);
  }
  QWidget::leaveEvent(event);
}

}  // namespace vizo
