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
  m_thumbs = thumbs;
  if (!m_thumbs.isNull()) m_thumbs.setMask(m_thumbs.createMaskFromColor(QColor(255, 0, 255)));
  m_track = track;
  m_thumbW = thumbWidth;
  m_thumbH = thumbHeight;
  m_stripWidth = m_track.width() - thumbWidth;
  m_width = width;
  m_height = height;
  m_channel = width - thumbWidth;
  resize(width, height);
  update();
}

int CMySliderCtrl::PixelOf(int value) const { return m_channel * (value - m_min) / m_range + m_thumbW / 2 + 1; }

int CMySliderCtrl::ThumbX() const { return m_channel * m_pos / m_range; }

int CMySliderCtrl::ClampToLimits(int value) const {
  return m_limitsActive ? std::clamp(value, m_lower, std::max(m_lower, m_upper)) : value;
}

void CMySliderCtrl::MoveTo(int value) {
  m_pos = ClampToLimits(value);
  update();
}

void CMySliderCtrl::SetRange(int n) {
  if (n > 0) {
    m_min = 0;
    m_max = n;
  } else if (n < 0) {
    m_min = n;
    m_max = 0;
  } else {
    m_min = 0;
    m_max = 1;
  }
  m_range = m_max - m_min;
  m_lower = std::clamp(m_lower, m_min, m_max);
  m_upper = std::clamp(m_upper, m_min, m_max);
  if (m_limitsActive && (m_pos < m_lower || m_pos > m_upper)) MoveTo(m_pos);
}

void CMySliderCtrl::SetLimits(int n) {
  m_lower = std::clamp(std::min(n, 0), m_min, m_max);
  m_upper = std::clamp(std::max(n, 0), m_min, m_max);
  m_limitsActive = true;
  m_lowerPixel = PixelOf(m_lower);
  m_upperPixel = PixelOf(m_upper);
  if (m_pos < m_lower || m_pos > m_upper) MoveTo(m_pos);
}

void CMySliderCtrl::SetPos(int value) {
  if (value == m_pos || m_buttonHeld) return;
  MoveTo(value);
}

void CMySliderCtrl::SetMark(int value) {
  m_markValue = value;
  m_markPixel = PixelOf(value);
}

void CMySliderCtrl::paintEvent(QPaintEvent*) {
  if (m_track.isNull()) return;
  QPainter painter(this);
  const auto strip = [this](int k) { return QRect(0, k * m_thumbH, std::max(1, m_stripWidth), m_thumbH); };
  const int w = width(), h = height();
  if (m_lowerPixel >= m_upperPixel) {
    painter.drawPixmap(QRect(0, 0, w, h), m_track, strip(1));
  } else if (m_markPixel) {
    painter.drawPixmap(QRect(0, 0, m_markPixel, h), m_track, strip(2));
    painter.drawPixmap(QRect(m_markPixel, 0, w - m_markPixel, h), m_track, strip(3));
  } else {
    painter.drawPixmap(QRect(0, 0, w, h), m_track, strip(2));
    painter.drawPixmap(QRect(m_upperPixel, 0, w - m_upperPixel, h), m_track, strip(3));
  }
  const int index = m_dragging ? 2 : 1;
  painter.drawPixmap(QPoint(ThumbX(), 0), m_thumbs, QRect(index * m_thumbW, 0, m_thumbW, m_thumbH));
}

void CMySliderCtrl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  m_oldPos = m_pos;
  m_buttonHeld = true;
  if (m_dragging) return;
  update();
  const int x = event->position().toPoint().x();
  const int thumbX = ThumbX();
  if (thumbX < x && x < thumbX + m_thumbW) {
    m_grabOffset = x - thumbX;
    m_dragging = true;
  } else {
    const int xs = x - m_thumbW / 2;
    if (xs >= 0 && xs <= m_channel) {
      // Clicking right of the thumb rounds up by half a step, left of it truncates.
      const int r = xs > thumbX ? m_channel / m_range / 2 : 0;
      const int value = (xs + r) * m_range / m_channel;
      if (value != m_pos) MoveTo(value);
    }
  }
  NotifyParent(this, kNotifySliderPress);
}

void CMySliderCtrl::mouseMoveEvent(QMouseEvent* event) {
  if (!m_dragging) {
    m_hoverTracking = true;
    if (!m_buttonHeld) NotifyParent(this, kNotifySliderHover);
    return;
  }
  const int d = event->position().toPoint().x() - m_grabOffset;
  int value;
  if (d > m_channel)
    value = m_max;
  else if (d < 0)
    value = m_min;
  else
    value = m_range * (d + m_channel / m_range / 2) / m_channel;
  if (value != m_pos) MoveTo(value);
  NotifyParent(this, kNotifySliderDrag);
}

void CMySliderCtrl::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_buttonHeld) return;
  m_buttonHeld = false;
  if (m_dragging) {
    m_dragging = false;
    update();
  }
  CaptureEnded();
}

void CMySliderCtrl::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CMySliderCtrl::CaptureEnded() {
  if (m_pos != m_oldPos) {
    m_oldPos = m_pos;
    NotifyParent(this, kNotifySliderCommit);
  }
}

void CMySliderCtrl::leaveEvent(QEvent* event) {
  if (m_hoverTracking) {
    m_hoverTracking = false;
    NotifyParent(this, kNotifySliderLeave);
  }
  QWidget::leaveEvent(event);
}

}  // namespace vizo
