/*
 * Stacks two video views in the same place, one visible at a time, with one player attached to
 * both, so changing cameras only swaps visibility. Keys, double clicks and close requests go to
 * the host, which decides what becomes of the window. Each show starts again on the front camera,
 * at the primary screen's current size.
 */
#include "player/FullScreenDlg.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWheelEvent>

#include "player/OrvVideoView.h"
#include "player/VideoWindowHost.h"
#include "skin/SkinStatic.h"

namespace vizo {

CFullScreenDlg::CFullScreenDlg(QWidget* owner, IVideoWindowHost& host, const SkinContext& context,
                               const QString& camera1, const QString& camera2, const QString& hint)
    : CWndBase(owner, Kind::TopLevel), host_(host), camera1_(camera1), camera2_(camera2) {
  setWindowTitle(QStringLiteral("VizoViewer"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  setGeometry(screen);

  const QFont font = context.Font(FontRole::LargeBold);
  auto makeText = [&](const QRect& place, const QString& text) {
    auto* s = new CSkinStatic(this, 0);
    s->setGeometry(place);
    s->SetFont(font);
    s->SetTextColor(Qt::white);
    s->SetBkColor(Qt::black);
    s->SetText(text);
    return s;
  };
  label_ = makeText(QRect(0, 0, 100, kHintHeight), camera1);
  // The hint leaves 100 pixels at either side, the left ones for the label; a 1920-pixel screen
  // gives it 1720.
  hint_ = makeText(QRect(100, 0, std::max(0, screen.width() - 200), kHintHeight), hint);

  const QRect viewPlace(0, kHintHeight, screen.width(), screen.height() - kHintHeight);
  front_ = new COrvVideoView(QStringLiteral("Video window 1"), this);
  rear_ = new COrvVideoView(QStringLiteral("Video window 2"), this);
  for (COrvVideoView* view : {front_, rear_}) {
    view->setGeometry(viewPlace);
    view->hide();
    connect(view, &COrvVideoView::DoubleClicked, this, [this] { host_.ToggleFullScreen(); });
  }
  player_.AttachWindows(front_, rear_);
}

// Closes the player while its two views still exist; the QWidget base deletes them as children
// afterwards.
CFullScreenDlg::~CFullScreenDlg() { player_.Close(); }

// Also false while the dialog itself is hidden, since isVisible needs every ancestor shown.
bool CFullScreenDlg::ShowsFront() const { return front_->isVisible(); }

void CFullScreenDlg::ShowCamera(bool front) {
  front_->setVisible(front);
  rear_->setVisible(!front);
  label_->SetText(front ? camera1_ : camera2_);
  player_.RepaintWindows();
  repaint();
}

void CFullScreenDlg::SwitchCamera() {
  // A paused or stopped player keeps its current camera.
  if (player_.VideoStreamCount() < 2 || player_.State() != IPlaybackEngine::kRunning) return;
  ShowCamera(!front_->isVisible());
}

void CFullScreenDlg::showEvent(QShowEvent* event) {
  CWndBase::showEvent(event);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  setGeometry(screen);
  // Undoes any zoom left from the last showing.
  front_->setGeometry(0, kHintHeight, screen.width(), screen.height() - kHintHeight);
  rear_->setGeometry(front_->geometry());
  ShowCamera(true);
  activateWindow();
  setFocus();
}

void CFullScreenDlg::keyPressEvent(QKeyEvent* event) {
  host_.HandleKey(event->key());
  event->accept();  // every key stops here
}

void CFullScreenDlg::closeEvent(QCloseEvent* event) {
  // Closed by the window manager: leave full screen as Esc does, so the player that runs and
  // the window that shows stay one.
  event->ignore();
  host_.HandleKey(Qt::Key_Escape);
}

void CFullScreenDlg::ZoomFrontView(int delta) {
  const QRect g = front_->geometry();
  // right() + 1 is the left edge plus the width. From 1920x1040 at (0, 40), a delta of 120 gives
  // 2040x1200 at the origin, now over the text line too; the floor of 1 keeps a large negative
  // delta from emptying the view.
  front_->setGeometry(0, 0, std::max(1, g.right() + 1 + delta), std::max(1, g.bottom() + 1 + delta));
  front_->raise();
  player_.RepaintWindows();
}

void CFullScreenDlg::wheelEvent(QWheelEvent* event) {
  if (event->modifiers() != Qt::NoModifier || event->buttons() != Qt::NoButton) {
    ZoomFrontView(event->angleDelta().y());
    event->accept();
    return;
  }
  CWndBase::wheelEvent(event);
}

}  // namespace vizo
