// A later start of the program hands its card to this window.
#include <QApplication>
#include <QTimer>

#include "app/VizoViewerDlg.h"
#include "platform/WindowActivation.h"
#include "player/FullScreenDlg.h"

namespace vizo {

namespace {
constexpr int kRetryMs = 300;  // how often a card that arrived during other work is tried again
}

void CVizoViewerDlg::TakeHandOver(const QString& cardFolder) {
  QWidget* front = FullScreenVisible() && cardFolder.isEmpty() ? static_cast<QWidget*>(fullScreen_.get()) : this;
  if (front->isMinimized()) front->setWindowState(front->windowState() & ~Qt::WindowMinimized);
  BringToFront(*front);
  if (cardFolder.isEmpty()) return;
  pendingCard_ = cardFolder.toStdString();
  LoadHandedOverCard();
}

void CVizoViewerDlg::LoadHandedOverCard() {
  if (pendingCard_.empty() || shutDown_) return;
  // A box or dialog the user has open, a capture or print on its way, or the open of a
  // recording finishes first.
  QWidget* modal = QApplication::activeModalWidget();
  if ((modal && modal != this) || busy_ || controller_.Opening()) {
    QTimer::singleShot(kRetryMs, this, [this] { LoadHandedOverCard(); });
    return;
  }
  const std::string folder = std::exchange(pendingCard_, std::string());
  LeaveFullScreenFirst();
  const int state = controller_.BeginModal();
  if (state == IPlaybackEngine::kRunning || state == IPlaybackEngine::kPaused) controller_.StopPlayback();
  LoadCard(folder);
}

}  // namespace vizo
