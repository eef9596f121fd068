// The main window as the playback controller's view: what the controller decides, shown on the
// window's controls and passed on to the satellites that exist.

#include <dirent.h>
#include <QApplication>
#include <QListWidget>

#include "app/VizoViewerDlg.h"
#include "catalogue/RecListDlg.h"
#include "platform/QtText.h"
#include "player/FullScreenDlg.h"
#include "player/OrvVideoView.h"
#include "player/Video2Dlg.h"
#include "skin/MsgBoxDlg.h"
#include "skin/MySliderCtrl.h"
#include "skin/SkinEdit.h"
#include "skin/SkinStatic.h"
#include "skin/xSkinButton.h"

namespace vizo {

using namespace mainwnd;

// An id without a control is passed over silently, here and in the next two methods.
void CVizoViewerDlg::ShowControl(int id, bool show) {
  if (QWidget* control = GetDlgItem(id)) control->setVisible(show);
}

void CVizoViewerDlg::EnableControl(int id, bool enable) {
  if (QWidget* control = GetDlgItem(id)) control->setEnabled(enable);
}

void CVizoViewerDlg::SetControlCaption(int id, const std::string& caption) {
  if (CxSkinButton* button = face_->Button(id)) button->setText(ToQString(caption));
}

void CVizoViewerDlg::SetTimeText(const std::string& text) { face_->Text(kPlayTime)->SetText(ToQString(text)); }

void CVizoViewerDlg::SetTitleText(const std::string& text) { face_->Text(kTitle)->SetText(ToQString(text)); }

// EditMemo fills its dialog from this display, so the text set here is also what the user goes on
// to edit.
void CVizoViewerDlg::SetMemoText(const std::string& text) { face_->MemoDisplay()->SetText(ToQString(text)); }

void CVizoViewerDlg::ShowDriveTexts(const DriveTexts& texts) {
  face_->Text(kDistance)->SetText(ToQString(texts.distance));
  face_->Text(kAverage)->SetText(ToQString(texts.averageMaximum));
  // Speed text and gauge are set through one method, so the two cannot show different speeds.
  ShowCurrentSpeed(texts.currentSpeed, texts.gaugeIndex);
}

void CVizoViewerDlg::ShowCurrentSpeed(const std::string& text, int gaugeIndex) {
  face_->Text(kSpeedText)->SetText(ToQString(text));
  face_->ShowGauge(gaugeIndex);
}

// Changes only what differs from second to second; distance and average stay as ShowDriveTexts
// left them.
void CVizoViewerDlg::ShowSecond(const SecondSnapshot& snapshot) {
  SetTimeText(snapshot.timeText);
  ShowCurrentSpeed(snapshot.speedText, snapshot.gaugeIndex);
}

void CVizoViewerDlg::MoveSeekThumb(int pixel) {
  CMySliderCtrl* seek = face_->Slider(kSeek);
  seek->SetPos(pixel);
  seek->SetMark(std::max(pixel, 1));  // the played part fills up to the thumb; 0 would fill it all
}

void CVizoViewerDlg::RedrawSliders(int seekValue, int volume, int brightness) {
  // Goes through MoveSeekThumb so that the played part is redrawn with the thumb.
  MoveSeekThumb(seekValue);
  face_->Slider(kVolume)->SetPos(volume);
  face_->Slider(kBrightness)->SetPos(brightness);
}

bool CVizoViewerDlg::SeekBarHeld() const {
  // A left button held down anywhere in the application counts too, not just a drag of the thumb.
  return face_->Slider(kSeek)->IsDragging() || (QApplication::mouseButtons() & Qt::LeftButton);
}

// work runs on a pool thread and must not touch widgets; done runs later on the application's
// thread, where it may.
void CVizoViewerDlg::RunInBackground(std::function<void()> work, std::function<void()> done) {
  // The result comes back through the application object, which outlives the window, and is
  // handed on only while the window still exists.
  QPointer<CVizoViewerDlg> window(this);
  // Without mutable the captured done would be const, and the move below would quietly copy it.
  loadPool_.start([window, work = std::move(work), done = std::move(done)]() mutable {
    work();
    QMetaObject::invokeMethod(
        qApp,
        [window, done = std::move(done)] {
          // Tested on the thread that also destroys the window, so it cannot vanish between the
          // test and the call.
          if (window) done();
        },
        Qt::QueuedConnection);
  });
}

void CVizoViewerDlg::ShowMainVideo(bool show) {
  frontView_->setVisible(show);
  // Drops the last picture, so that it does not reappear when the view is next shown.
  if (!show) frontView_->ClearFrame();
}

void CVizoViewerDlg::ShowRearWindow(bool show) {
  if (show)
    rear_->ShowWindow();
  else
    rear_->hide();
}

void CVizoViewerDlg::ShowFullScreen(bool show) {
  if (show) {
    fullScreen_->show();
    fullScreen_->raise();
    fullScreen_->activateWindow();
    // Paints at once instead of waiting for the event loop to come round.
    fullScreen_->repaint();
  } else if (fullScreen_->isVisible()) {
    fullScreen_->hide();
    activateWindow();
  }
}

void CVizoViewerDlg::SwitchFullScreenCamera() { fullScreen_->SwitchCamera(); }

void CVizoViewerDlg::SetRearCameraCaption(const std::string& caption) { rear_->SetCameraCaption(ToQString(caption)); }

void CVizoViewerDlg::ShowListPanel(bool show) { listPanel_->setVisible(show); }

void CVizoViewerDlg::EnableListPanel(bool enable) { listPanel_->setEnabled(enable); }

void CVizoViewerDlg::SetListItemData(int row, int data) { listPanel_->SetItemData(row, data); }

void CVizoViewerDlg::SetListSelection(int row) { listPanel_->SetSelection(row); }

void CVizoViewerDlg::ShowEmptyList() {
  // The index list and the panel are separate widgets, so both have to be emptied.
  indexList_->clear();
  listPanel_->ShowNothing();
}

void CVizoViewerDlg::ShowGraphStrip(bool show) {
  // graph_ and maps_ may be null; calls meant for them are then dropped, and the controller need
  // not know.
  if (graph_) graph_->Window()->setVisible(show);
}

void CVizoViewerDlg::SetupGraphStrip(const SensorTrack& track, const std::vector<int>& timeline,
                                     const std::vector<unsigned char>& bookmarkFlags) {
  if (graph_) graph_->SetupGraph(track, timeline, bookmarkFlags);
}

void CVizoViewerDlg::ShowCurrentMap() {
  // The setting says whether a map is wanted at all; ShowCurrent itself picks the small or the
  // large window.
  if (maps_) maps_->ShowCurrent(settings_.map != 0);
}

void CVizoViewerDlg::HideMaps() {
  // Leaves settings_.map as it is, so a later ShowCurrentMap brings the map back if the user had
  // it on.
  if (maps_) maps_->ShowCurrent(false);
}

void CVizoViewerDlg::MoveMaps(const SecondSnapshot& snapshot) {
  if (!maps_) return;
  if (snapshot.sample.position.latitude != 0.0 && snapshot.sample.position.longitude != 0.0)
    maps_->MoveTo(snapshot.sample.position);
  maps_->ShowRouteProgress(snapshot.second);
}

void CVizoViewerDlg::ShowRoute(const SensorTrack& track) {
  if (maps_) maps_->ShowRoute(MapRouteOf(track));
}

// textRow is a row of the text table, not an id of a control. The call returns only when the user
// has closed the box.
void CVizoViewerDlg::ShowMessage(int textRow) {
  CMsgBoxDlg box(this, context_);
  box.SetType(CMsgBoxDlg::kTypeWarning);
  box.SetText1(ToQString(texts_.Text(textRow)));
  box.DoModal();
}

void CVizoViewerDlg::SetWaitCursor(bool wait) {
  // Qt keeps override cursors on a stack, so each call with true needs exactly one with false; a
  // missing one leaves the wait cursor standing.
  if (wait)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

bool CVizoViewerDlg::CardFolderPresent() const {
  // A card that was pulled out, unmounted or made unreadable can no longer be listed.
  DIR* folder = opendir(controller_.CardFolder().c_str());
  if (!folder) return false;
  // Only the opening matters as a test, but the handle has to be given back or repeated checks
  // would use up the process's descriptors.
  closedir(folder);
  return true;
}

// ---- The list panel's host ------------------------------------------------------------------------

void CVizoViewerDlg::SetIndexList(const std::vector<int>& indexList, int selectedPosition) {
  // The widget is rebuilt in the order of the list given to the controller, so a position means
  // the same row in both.
  indexList_->clear();
  for (int index : indexList) indexList_->addItem(QString::number(index));
  controller_.SetIndexList(indexList, selectedPosition);
}

// The list panel's and the map windows' keys take the same road as the main window's.
void CVizoViewerDlg::EnterOnOpenRow() { controller_.OnKey(PlaybackKey::Enter); }

void CVizoViewerDlg::PlayOrPause() { controller_.OnKey(PlaybackKey::Space); }

void CVizoViewerDlg::EscapeFullScreen() { controller_.OnKey(PlaybackKey::Escape); }

// Unlike its neighbours this sends no key, but calls the controller's own toggle.
void CVizoViewerDlg::ToggleFullScreen() { controller_.ToggleFullScreen(); }

}  // namespace vizo
