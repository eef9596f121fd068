#include "platform/WndBase.h"

#include "platform/ControlId.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

namespace vizo {

CWndBase::CWndBase(QWidget* owner, Kind kind)
    : QDialog(kind == Kind::TopLevel ? nullptr : owner, Qt::FramelessWindowHint), m_owner(owner) {
  // A dialog is always made a window; a child area is turned back into a plain child.
  if (kind == Kind::Child) setWindowFlags(Qt::Widget);
}

CWndBase::~CWndBase() = default;

void CWndBase::OnControlNotify(int, int) {}
void CWndBase::OnCommand(int) {}
void CWndBase::OnTimer(int) {}

void CWndBase::SetTimer(int id, int milliseconds) { m_timers[id].start(milliseconds, this); }

void CWndBase::KillTimer(int id) {
  auto it = m_timers.find(id);
  if (it != m_timers.end()) it->second.stop();
}

bool CWndBase::IsTimerActive(int id) const {
  auto it = m_timers.find(id);
  return it != m_timers.end() && it->second.isActive();
}

void CWndBase::timerEvent(QTimerEvent* event) {
  for (auto& [id, timer] : m_timers) {
    if (timer.timerId() == event->timerId()) {
      OnTimer(id);
      return;
    }
  }
  QDialog::timerEvent(event);
}

QWidget* CWndBase::GetDlgItem(int id) const {
  const auto children = findChildren<QWidget*>();
  for (QWidget* child : children) {
    if (ControlId(child) == id) return child;
  }
  return nullptr;
}

void CWndBase::BeginCaptionDrag() {
  m_dragging = true;
  m_dragOffset = QCursor::pos() - window()->pos();
  grabMouse();
}

void CWndBase::SetBackground(const QPixmap& background) {
  m_background = background;
  setAttribute(Qt::WA_OpaquePaintEvent, !m_background.isNull());
  update();
}

void CWndBase::SetLogo(const QPixmap& logo, QPoint position) {
  m_logo = logo;
  m_logoPos = position;
  update();
}

void CWndBase::EnableOwner(bool enable) {
  if (m_owner) m_owner->setEnabled(enable);
}

QWidget* CWndBase::FindTopLevelWindow(const QString& caption) {
  const auto windows = QApplication::topLevelWidgets();
  for (QWidget* w : windows) {
    if (w->isVisible() && w->windowTitle() == caption) return w;
  }
  return nullptr;
}

void CWndBase::paintEvent(QPaintEvent*) {
  if (m_background.isNull()) return;
  QPainter painter(this);
  // One block copy of the picture; the client size equals the picture size by design.
  painter.drawPixmap(QPoint(0, 0), m_background, QRect(QPoint(0, 0), size()));
  if (!m_logo.isNull()) painter.drawPixmap(m_logoPos, m_logo);
}

void CWndBase::mousePressEvent(QMouseEvent* event) {
  if (m_clientIsCaption && event->button() == Qt::LeftButton) {
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - window()->pos();
    return;
  }
  QDialog::mousePressEvent(event);
}

void CWndBase::mouseMoveEvent(QMouseEvent* event) {
  if (m_dragging) {
    window()->move(event->globalPosition().toPoint() - m_dragOffset);
    return;
  }
  QDialog::mouseMoveEvent(event);
}

void CWndBase::mouseReleaseEvent(QMouseEvent* event) {
  if (m_dragging) {
    m_dragging = false;
    if (QWidget::mouseGrabber() == this) releaseMouse();
    return;
  }
  QDialog::mouseReleaseEvent(event);
}

}  // namespace vizo
