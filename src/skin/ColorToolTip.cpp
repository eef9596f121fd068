/*
 * Paints a small popup that lets mouse events through; each Show restarts the timer whose expiry
 * calls Hide.
 */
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
  text_ = text;
  // With a 46 x 20 tip, the point (100, 500) puts the top-left corner at (77, 478), which leaves
  // two pixels between tip and point.
  move(x - width() / 2, y - height() - 2);
  hideTimer_.start(displayTime_, this);
  if (!isVisible()) show();
  update();
}

void CColorToolTip::Hide() {
  // A QBasicTimer repeats until stopped, so without this it would go on firing after the tip is
  // gone.
  hideTimer_.stop();
  hide();
}

void CColorToolTip::SetColors(QColor background, QColor text, QColor frame) {
  background_ = background;
  textColor_ = text;
  frame_ = frame;
  update();
}

void CColorToolTip::OnTimer(int id) {
  if (id == kHideTimer) Hide();
}

void CColorToolTip::timerEvent(QTimerEvent* event) {
  if (event->timerId() == hideTimer_.timerId()) OnTimer(kHideTimer);
}

void CColorToolTip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), background_);
  p.setPen(frame_);
  // An outline one pixel wide reaches one pixel past its rectangle, hence the -1.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.setPen(textColor_);
  p.setFont(font_);
  p.drawText(rect(), Qt::AlignCenter, text_);
}

}  // namespace vizo
