/*
 * Gives skinned windows their common behaviour on top of QDialog. Timer events from Qt are mapped
 * back to the caller's ids through timers_ and end in OnTimer. A drag starts either with a press
 * on the window or with BeginCaptionDrag; both fill dragging_ and dragOffset_, which the move and
 * release handlers then use. Painting copies the background first and the logo over it, and draws
 * neither while no background is set.
 */
#include "platform/WndBase.h"

#include "platform/ControlId.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

namespace vizo {

namespace {
// For the kinds without a Qt parent the owner is still kept in owner_, so EnableOwner works for
// them too.
bool HasQtParent(CWndBase::Kind kind) { return kind != CWndBase::Kind::TopLevel && kind != CWndBase::Kind::Main; }
}  // namespace

CWndBase::CWndBase(QWidget* owner, Kind kind)
    : QDialog(HasQtParent(kind) ? owner : nullptr, Qt::FramelessWindowHint), kind_(kind), owner_(owner) {
  // A dialog is always made a window; a child area is turned back into a plain child, and the
  // main window into an ordinary application window rather than a dialog.
  if (kind == Kind::Child) setWindowFlags(Qt::Widget);
  if (kind == Kind::Main) setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
}

CWndBase::~CWndBase() = default;

void CWndBase::OnControlNotify(int, int) {}
void CWndBase::OnCommand(int) {}
void CWndBase::OnTimer(int) {}

void CWndBase::SetTimer(int id, int milliseconds) { timers_[id].start(milliseconds, this); }

// The stopped entry stays in the map, which is why IsTimerActive asks the timer and does not stop
// at finding the id.
void CWndBase::KillTimer(int id) {
  auto it = timers_.find(id);
  if (it != timers_.end()) it->second.stop();
}

bool CWndBase::IsTimerActive(int id) const {
  auto it = timers_.find(id);
  return it != timers_.end() && it->second.isActive();
}

void CWndBase::timerEvent(QTimerEvent* event) {
  // The event carries Qt's timer id, not the caller's, so the map is searched for it. A stopped
  // QBasicTimer has id 0 and matches no event.
  for (auto& [id, timer] : timers_) {
    if (timer.timerId() == event->timerId()) {
      OnTimer(id);
      return;
    }
  }
  QDialog::timerEvent(event);
}

// The search covers nested children as well, so an id used twice below this window yields the
// first match.
QWidget* CWndBase::GetDlgItem(int id) const {
  const auto children = findChildren<QWidget*>();
  for (QWidget* child : children) {
    if (ControlId(child) == id) return child;
  }
  return nullptr;
}

void CWndBase::BeginCaptionDrag() {
  dragging_ = true;
  dragOffset_ = QCursor::pos() - window()->pos();
  // The press went to a control, which would otherwise keep receiving the moves; the grab directs
  // them here until mouseReleaseEvent lets go.
  grabMouse();
}

void CWndBase::SetBackground(const QPixmap& background) {
  background_ = background;
  // Qt may skip clearing the area only while paintEvent really fills it, so the attribute follows
  // the picture.
  setAttribute(Qt::WA_OpaquePaintEvent, !background_.isNull());
  update();
}

void CWndBase::SetLogo(const QPixmap& logo, QPoint position) {
  logo_ = logo;
  logoPos_ = position;
  update();
}

void CWndBase::EnableOwner(bool enable) {
  if (owner_) owner_->setEnabled(enable);
}

QWidget* CWndBase::FindTopLevelWindow(const QString& caption) {
  const auto windows = QApplication::topLevelWidgets();
  for (QWidget* w : windows) {
    if (w->isVisible() && w->windowTitle() == caption) return w;
  }
  return nullptr;
}

void CWndBase::paintEvent(QPaintEvent*) {
  if (background_.isNull()) return;
  QPainter painter(this);
  // One block copy of the picture; the client size equals the picture size by design.
  painter.drawPixmap(QPoint(0, 0), background_, QRect(QPoint(0, 0), size()));
  if (!logo_.isNull()) painter.drawPixmap(logoPos_, logo_);
}

void CWndBase::mousePressEvent(QMouseEvent* event) {
  if (clientIsCaption_ && event->button() == Qt::LeftButton) {
    dragging_ = true;
    // With the window at (100,100) and the cursor at (130,110) the offset is (30,10); a move to
    // (150,110) then puts the window at (120,100).
    dragOffset_ = event->globalPosition().toPoint() - window()->pos();
    return;
  }
  QDialog::mousePressEvent(event);
}

void CWndBase::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) {
    window()->move(event->globalPosition().toPoint() - dragOffset_);
    return;
  }
  QDialog::mouseMoveEvent(event);
}

void CWndBase::mouseReleaseEvent(QMouseEvent* event) {
  if (dragging_) {
    dragging_ = false;
    // Only BeginCaptionDrag takes an explicit grab; a drag begun by a plain press has none to
    // release.
    if (QWidget::mouseGrabber() == this) releaseMouse();
    return;
  }
  QDialog::mouseReleaseEvent(event);
}

void CWndBase::keyPressEvent(QKeyEvent* event) {
  const bool dialogKey =
      event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (dialogKey && kind_ != Kind::Owned && kind_ != Kind::TopLevel) {
    event->ignore();  // on to the parent, as a plain widget does
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace vizo
