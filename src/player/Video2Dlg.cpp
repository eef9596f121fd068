#include "player/Video2Dlg.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/ControlNotify.h"
#include "platform/ScreenPlace.h"
#include "player/OrvVideoView.h"
#include "player/VideoWindowHost.h"
#include "skin/SkinImages.h"
#include "skin/xSkinButton.h"

namespace vizo {

namespace {

constexpr QSize kNormalSize(224, 186);
constexpr QSize kCollapsedSize(224, 18);
constexpr QSize kEnlargedSize(664, 537);
constexpr QPoint kNormalOffset(586, 306);  // its corner on the corner of the main video view
// The bar lies along the bottom edge of the normal window: 306 + 186 and 474 + 18 both give 492.
constexpr QPoint kCollapsedOffset(586, 474);
constexpr int kDockGap = 1;  // between the main window and the enlarged window

struct Face {
  int id;
  int normal, pressed, hover, disabled;
};
constexpr Face kFaces[] = {
    {CVideo2Dlg::kEnlarge, 2235, 2236, 2237, 2234}, {CVideo2Dlg::kCollapse, 2032, 2033, 2034, 2032},
    {CVideo2Dlg::kExpand, 2288, 2289, 2290, 2288},  {CVideo2Dlg::kLock, 2213, 2214, 2215, 2213},
    {CVideo2Dlg::kUnlock, 2216, 2217, 2218, 2216},  {CVideo2Dlg::kCaption, 2286, 2286, 2286, 2286},
};

}  // namespace

CVideo2Dlg::CVideo2Dlg(QWidget* owner, IVideoWindowHost& host, const SkinContext& context, const QString& cameraCaption,
                       const QString& enlargeTip)
    : CWndBase(owner, Kind::Satellite), host_(host) {
  setWindowTitle(QStringLiteral("Camera 2"));
  normalBackground_ = LoadSkinBitmap(2284);
  for (const Face& f : kFaces) {
    auto* button = new CxSkinButton(this, f.id);
    button->SetImages(f.normal, f.pressed, f.hover, f.disabled, QRect(0, 0, 24, 16));
    button->setFocusPolicy(Qt::NoFocus);
  }
  auto* caption = qobject_cast<CxSkinButton*>(GetDlgItem(kCaption));
  caption->setFont(context.Font(FontRole::Normal));
  caption->SetTextColors(QColor(204, 204, 204), QColor(204, 204, 204));
  caption->setText(cameraCaption);
  GetDlgItem(kEnlarge)->setToolTip(enlargeTip);
  GetDlgItem(kExpand)->setGeometry(200, 1, 24, 16);
  view_ = new COrvVideoView(QStringLiteral("Video window 2"), this);
  view_->setEnabled(false);
  LayOut();
}

void CVideo2Dlg::SetCameraCaption(const QString& caption) {
  qobject_cast<CxSkinButton*>(GetDlgItem(kCaption))->setText(caption);
}

// Collapsed is tested first, because enlarged_ keeps its value while the window is a bar, and
// expanding then returns to the size it had before.
QRect CVideo2Dlg::PlaceFor(const QRect& main) const {
  const QRect area = ScreenAreaAt(main.center());
  if (!expanded_) return KeepInside(QRect(main.topLeft() + kCollapsedOffset, kCollapsedSize), area);
  // Enlarged, it docks right of the main window, or left where the right has no room.
  if (enlarged_) return DockBeside(main, kEnlargedSize, kDockGap, DockSide::Right, area);
  return KeepInside(QRect(main.topLeft() + kNormalOffset, kNormalSize), area);
}

void CVideo2Dlg::LayOut() {
  const bool big = expanded_ && enlarged_;
  // The large picture is decoded the first time the window is enlarged, not at start-up.
  if (big && enlargedBackground_.isNull()) enlargedBackground_ = LoadSkinBitmap(2285);
  SetBackground(big ? enlargedBackground_ : normalBackground_);
  QWidget* caption = GetDlgItem(kCaption);
  QWidget* enlarge = GetDlgItem(kEnlarge);
  QWidget* collapse = GetDlgItem(kCollapse);
  QWidget* expand = GetDlgItem(kExpand);
  QWidget* lock = GetDlgItem(kLock);
  QWidget* unlock = GetDlgItem(kUnlock);
  if (big) {
    view_->setGeometry(2, 40, 660, 495);
    caption->setGeometry(260, 10, 104, 18);
    enlarge->setGeometry(601, 12, 24, 16);
    collapse->setGeometry(626, 12, 24, 16);
    lock->setGeometry(570, 12, 24, 16);
    unlock->setGeometry(570, 12, 24, 16);
  } else {
    view_->setGeometry(2, 19, 220, 165);
    caption->setGeometry(41, 0, 104, 18);
    enlarge->setGeometry(175, 1, 24, 16);
    collapse->setGeometry(200, 1, 24, 16);
  }
  enlarge->setEnabled(expanded_);
  collapse->setVisible(expanded_);
  expand->setVisible(!expanded_);
  lock->setVisible(big && docked_);
  unlock->setVisible(big && !docked_);
  // A floating window is dragged by any free point; a docked one follows the main window.
  SetClientIsCaption(expanded_ && !docked_);
  update();
}

// A visible floating window keeps the position the user gave it and takes just the new size. After
// Reshow the window is hidden, so even a floating one is put back beside the main window.
void CVideo2Dlg::ShowWindow() {
  LayOut();
  const QRect place = PlaceFor(host_.MainWindowRect());
  if (docked_ || !isVisible())
    setGeometry(place);
  else
    resize(place.size());
  show();
  host_.RepaintMainPlayer();
}

void CVideo2Dlg::showEvent(QShowEvent* event) {
  CWndBase::showEvent(event);
  host_.RepaintMainPlayer();
}

void CVideo2Dlg::FollowMainWindow() {
  // Floating counts only while enlarged: a collapsed window follows the main window even when
  // docked_ is false.
  if (!isVisible() || (enlarged_ && expanded_ && !docked_)) return;
  setGeometry(PlaceFor(host_.MainWindowRect()));
}

void CVideo2Dlg::Reshow() {
  hide();
  ShowWindow();
}

void CVideo2Dlg::OnCommand(int id) {
  switch (id) {
    case kEnlarge:
      enlarged_ = !enlarged_;
      // Docking on each switch of size keeps the normal window from floating, where it would have
      // no visible button to dock it again.
      docked_ = true;
      Reshow();
      break;
    case kCollapse:
      expanded_ = false;
      Reshow();
      break;
    case kExpand:
      expanded_ = true;
      Reshow();
      break;
    case kLock:
      // The button shows the present state, so pressing kLock releases the window and pressing
      // kUnlock docks it.
      docked_ = false;
      LayOut();
      break;
    case kUnlock:
      docked_ = true;
      LayOut();
      FollowMainWindow();
      break;
    case kCaption:
      host_.ToggleMirror(2);
      break;
    default:
      break;
  }
}

void CVideo2Dlg::OnControlNotify(int msg, int) {
  if (msg == kNotifyStaticClicked && expanded_ && !docked_) BeginCaptionDrag();
}

// The view takes no input of its own here, so a double click on the picture comes to the window.
void CVideo2Dlg::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && view_->isVisible() &&
      view_->geometry().contains(event->position().toPoint())) {
    host_.ToggleFullScreen();
    event->accept();
    return;
  }
  CWndBase::mouseDoubleClickEvent(event);
}

void CVideo2Dlg::keyPressEvent(QKeyEvent* event) {
  host_.HandleKey(event->key());
  event->accept();  // every key stops here
}

}  // namespace vizo
