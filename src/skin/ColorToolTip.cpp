#include "skin/ColorToolTip.h"

#include <QPainter>
#include <QTimerEvent>

namespace vizo {

CColorToolTip::CColorToolTip(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(1, 1);
}

void CColorToolTip::Create(int width, int height) { resize(width, height); }

void CColorToolTip::Show(const QString& text, int x, int y) {
  m_text = text;
  move(x - width() / 2, y - height() - 2);
  m_hideTimer.start(m_displayTime, this);
  if (!isVisible()) show();
  update();
}

void CColorToolTip::Hide() {
  m_hideTimer.stop();
  hide();
}

void CColorToolTip::SetColors(QColor background, QColor text, QColor frame) {
  m_background = background;
  m_textColor = text;
  m_frame = frame;
  update();
}

void CColorToolTip::OnTimer(int id) {
  if (id == kHideTimer) Hide();
}

void CColorToolTip::timerEvent(QTimerEvent* event) {
  if (event->timerId() == m_hideTimer.timerId()) OnTimer(kHideTimer);
}

void CColorToolTip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), m_background);
  p.setPen(m_frame);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.setPen(m_textColor);
  p.setFont(m_font);
  p.drawText(rect(), Qt::AlignCenter, m_text);
}

}  // namespace vizo
