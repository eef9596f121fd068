#include "app/VizoViewerDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>
#include <QWheelEvent>

#include "app/AppVersion.h"
#include "app/CardTimeOffset.h"
#include "app/ClipDlg.h"
#include "app/GraphStrip.h"
#include "app/TempFiles.h"
#include "catalogue/LoadRecDlg.h"
#include "catalogue/RecListDlg.h"
#include "platform/ControlId.h"
#include "platform/ControlNotify.h"
#include "platform/QtText.h"
#include "player/FullScreenDlg.h"
#include "player/OrvVideoView.h"
#include "player/Video2Dlg.h"
#include "skin/AboutDlg.h"
#include "skin/ColorToolTip.h"
#include "skin/MsgBoxDlg.h"
#include "skin/MySliderCtrl.h"
#include "skin/SkinImages.h"
#include "skin/xSkinButton.h"

namespace vizo {

using namespace mainwnd;

namespace {

// Row numbers in the UI text table, looked up through texts_ in the chosen language.
constexpr int kRowCloseQuestion = 26;
constexpr int kRowCameraHint = 44;
constexpr int kRowEnlargeTip = 73;
constexpr int kRowCamera1 = 20;
constexpr int kRowCamera2 = 21;
constexpr int kRowSelectDrive = 0;
constexpr const char* kMakerAddress = "https://www.orvanta.example";

std::unique_ptr<CFullScreenDlg> MakeFullScreen(QWidget* owner, IVideoWindowHost& host, const SkinContext& context,
                                               const UiText& texts) {
  return std::make_unique<CFullScreenDlg>(owner, host, context, ToQString(texts.Text(kRowCamera1)),
                                          ToQString(texts.Text(kRowCamera2)), ToQString(texts.Text(kRowCameraHint)));
}

// Both Enter keys give the same value. A key without a meaning here still becomes Other, so the
// controller gets to see every key press passed on.
PlaybackKey KeyOf(int key) {
  switch (key) {
    case Qt::Key_Space:
      return PlaybackKey::Space;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return PlaybackKey::Enter;
    case Qt::Key_Escape:
      return PlaybackKey::Escape;
    case Qt::Key_1:
      return PlaybackKey::Digit1;
    case Qt::Key_2:
      return PlaybackKey::Digit2;
    default:
      return PlaybackKey::Other;
  }
}

}  // namespace

CVizoViewerDlg::CVizoViewerDlg(const Options& options)
    : CWndBase(nullptr, Kind::Main),
      options_(options),
      settings_(LoadViewerSettings(options.settingsFile)),
      texts_(options.languageIndex),
      fonts_(options.languageIndex),
      context_{&fonts_, options.languageIndex, 0, LoadSkinBitmap(kAboutLogo)},
      fullScreen_(MakeFullScreen(nullptr, *this, context_, texts_)),
      controller_(mainPlayer_, fullScreen_->Player(), *this, texts_, options.miles) {
  setWindowTitle(QStringLiteral("VizoViewer"));
  setWindowIcon(QIcon(LoadSkinBitmap(kLogo)));
  setGeometry(kWindow.x, kWindow.y, kWindow.w, kWindow.h);
  setFixedSize(kWindow.w, kWindow.h);
  SetClientIsCaption(true);

  face_ = std::make_unique<CMainFace>(*this, context_, texts_);
  controller_.SetLevels(settings_.volume, settings_.bright, settings_.mirrorCam1 != 0, settings_.mirrorCam2 != 0);
  face_->Slider(kVolume)->SetPos(controller_.Volume());
  face_->Slider(kBrightness)->SetPos(controller_.Brightness());
  face_->Button(kCamera1)->setText(ToQString(controller_.CameraCaption(1)));

  // The hidden index list keeps the focus, so keys reach the window's own rules.
  indexList_ = new QListWidget(this);
  SetControlId(indexList_, kIndexList);
  indexList_->setGeometry(0, 0, 0, 0);
  indexList_->setFocusPolicy(Qt::StrongFocus);

  CreateSatellites();
  // The background last: a start decodes it on a thread of its own meanwhile.
  SetBackground(LoadSkinBitmap(kBackground));
  SetLogo(LoadSkinBitmap(kLogo), QPoint(kLogoX, kLogoY));
  qApp->installEventFilter(this);
  controller_.SetUiMode(UiNoCard);
  mainPlayer_.SetVolume(controller_.Volume());
  fullScreen_->Player().SetVolume(controller_.Volume());
  // A very large or slow recording can take seconds to show its first frame: the window goes
  // on painting and running its timers meanwhile. Input (the window manager's close
  // included) waits until the open returns, so no command can meet a half-open player.
  for (CMediaPlayer* player : {&mainPlayer_, &fullScreen_->Player()})
    player->SetPrerollWait([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
}

CVizoViewerDlg::~CVizoViewerDlg() {
  // A load still running stops at its next record; the pool waits for it as it goes.
  controller_.CancelLoad();
  // Unhooked before the players close, so events that arise during the teardown no longer pass
  // through this window's key rules.
  qApp->removeEventFilter(this);
  mainPlayer_.Close();
  fullScreen_->Player().Close();
}

void CVizoViewerDlg::CreateSatellites() {
  listPanel_ = new CRecListDlg(this, this, context_);
  listPanel_->setGeometry(kListPanel.x, kListPanel.y, kListPanel.w, kListPanel.h);
  rear_ = new CVideo2Dlg(this, *this, context_, ToQString(controller_.CameraCaption(2)),
                         ToQString(texts_.Text(kRowEnlargeTip)));
  auto* strip = new CGraphStrip(this, controller_, context_);
  strip->setGeometry(kGraphStrip.x, kGraphStrip.y, kGraphStrip.w, kGraphStrip.h);
  strip->hide();  // shown with an opened recording
  graph_ = strip;
  frontView_ = new COrvVideoView(QStringLiteral("Video window 1"), this);
  frontView_->setGeometry(kVideoView.x, kVideoView.y, kVideoView.w, kVideoView.h);
  frontView_->hide();
  connect(frontView_, &COrvVideoView::DoubleClicked, this, [this] { controller_.ToggleFullScreen(); });
  mainPlayer_.AttachWindows(frontView_, rear_->View());
  ConnectExportMenus();
}

// ---- Commands ---------------------------------------------------------------------------------

void CVizoViewerDlg::OnCommand(int id) {
  controller_.ClearWheelTarget();
  // While busy_ is set, these five commands are dropped, not queued. All others still go through,
  // and the wheel target has been cleared either way.
  const bool guarded = id == kClose || id == kMinimize || id == kCardFolder || id == kConfig || id == kAbout;
  if (guarded && busy_) return;
  switch (id) {
    case kClose:
      CloseProgram();
      break;
    case kMinimize:
      Minimize();
      break;
    case kCardFolder:
      ChooseCardFolder();
      break;
    case kMap:
      ToggleMap();
      break;
    case kNormalShown:
    case kEventShown:
    case kParkingShown:
    case kNormalHidden:
    case kEventHidden:
    case kParkingHidden:
      SwitchKind(id);
      break;
    case kOrderAscending:
    case kOrderDescending:
      SwitchOrder(id);
      break;
    case kFullScreen:
      controller_.ToggleFullScreen();
      break;
    case kAbout:
      ShowAbout();
      break;
    case kCamera1:
      controller_.ToggleMirror(1);
      break;
    case kPreviousFile:
      controller_.PreviousFile();
      break;
    case kNextFile:
      controller_.NextFile();
      break;
    case kPreviousBookmark:
      controller_.PreviousBookmark();
      break;
    case kNextBookmark:
      controller_.NextBookmark();
      break;
    case kStepBack:
      controller_.StepBack();
      break;
    case kStepForward:
      controller_.StepForward();
      break;
    case kPause:
      controller_.Pause();
      break;
    case kPlay:
      controller_.Play();
      break;
    // The sound ids name the state shown, so a click asks for the opposite: the sound-on button
    // turns the sound off, and the sound-off button turns it on.
    case kSoundOn:
      controller_.SoundOff();
      break;
    case kSoundOff:
      controller_.SoundOn();
      break;
    case kStop:
      controller_.StopPlayback();
      break;
    case kSlower:
      controller_.Slower();
      break;
    case kFaster:
      controller_.Faster();
      break;
    case kSpeed:
      controller_.NormalSpeed();
      break;
    case kCapture:
      CaptureFrames();
      break;
    case kPrint:
      PrintReport();
      break;
    case kMemo:
      EditMemo();
      break;
    case kConfig:
      OpenConfiguration();
      break;
    default:
      break;  // 1002 does nothing
  }
}

// Cancel hands the saved state back to EndModal and changes nothing else. A choice is stored
// first, then playback that was running or paused is stopped before the new card loads. A
// chooseFolder_ function, when set, takes the place of the file dialog; an empty answer from it
// counts as cancel too.
void CVizoViewerDlg::ChooseCardFolder() {
  const int saved = controller_.BeginModal();
  const QString start = ToQString(settings_.dir);
  const QString chosen = chooseFolder_
                             ? chooseFolder_(start)
                             : QFileDialog::getExistingDirectory(this, ToQString(texts_.Text(kRowSelectDrive)), start,
                                                                 QFileDialog::ShowDirsOnly);
  if (chosen.isEmpty()) {
    controller_.EndModal(saved);
    return;
  }
  const std::string folder = StoreCardFolder(options_.settingsFile, settings_, chosen.toStdString());
  if (saved == IPlaybackEngine::kRunning || saved == IPlaybackEngine::kPaused) controller_.StopPlayback();
  LoadCard(folder);
}

void CVizoViewerDlg::LoadCard(const std::string& folder) {
  controller_.SetUiMode(UiNoCard);
  controller_.SetCardFolder(FolderWithSlash(folder));
  controller_.SetTimeOffset(LoadCardTimeOffset(options_.settingsFile, controller_.CardFolder()));
  CLoadRecDlg loading(this, context_, listPanel_);
  if (loading.DoModal() != QDialog::Accepted) return;
  controller_.SetUiMode(UiCardReady);
  if (maps_) maps_->CentreAfterCardLoad();
}

void CVizoViewerDlg::SwitchKind(int clickedId) {
  // The list is refilled only when the controller answers true, so a click that changes nothing
  // keeps the list as it is.
  if (controller_.SwitchKind(clickedId)) listPanel_->FillList(AscendingOrder());
}

void CVizoViewerDlg::SwitchOrder(int clickedId) {
  // With fewer than two entries both orders look the same, so the refill is left out.
  if (controller_.SwitchOrder(clickedId) && indexList_->count() >= 2) listPanel_->FillList(AscendingOrder());
}

void CVizoViewerDlg::ToggleMap() {
  indexList_->setFocus();
  // The flag flips even when there are no map windows, and ShutDown saves it, so the choice
  // carries over to the next run.
  settings_.map = settings_.map != 0 ? 0 : 1;
  if (maps_) maps_->ShowCurrent(settings_.map != 0);
}

// The controller only offers a toggle, so visibility is tested first; without the test this call
// would enter full screen instead of leaving it.
void CVizoViewerDlg::LeaveFullScreenFirst() {
  if (FullScreenVisible()) controller_.ToggleFullScreen();
}

void CVizoViewerDlg::ShowAbout() {
  LeaveFullScreenFirst();
  const int saved = controller_.BeginModal();
  CAboutDlg about(this, context_);
  about.SetProduct(QString::fromUtf8(kProductName), QString::fromUtf8(kProductVersion),
                   QString::fromLatin1(kMakerAddress));
  about.DoModal();
  controller_.EndModal(saved);
}

void CVizoViewerDlg::Minimize() {
  LeaveFullScreenFirst();
  showMinimized();
}

// Opens a period in which the guarded commands and CloseProgram do nothing. SetBusy(500) blocks
// them until kTimerBusy fires about 500 ms later and OnTimer clears the flag.
void CVizoViewerDlg::SetBusy(int milliseconds) {
  busy_ = true;
  SetTimer(kTimerBusy, milliseconds);
}

// Returns true only after ShutDown has run; false means busy or answered with no, and closeEvent
// then refuses the close. On no, playback gets its saved state back. On yes, EndModal is left out
// because the players are about to be closed.
bool CVizoViewerDlg::CloseProgram() {
  if (busy_) return false;
  controller_.ClearWheelTarget();
  LeaveFullScreenFirst();
  const int saved = controller_.BeginModal();
  bool yes = false;
  if (closeQuestion_) {
    // closeQuestion_, when set, answers in place of the message box.
    yes = closeQuestion_();
  } else {
    CMsgBoxDlg box(this, context_);
    box.SetType(CMsgBoxDlg::kTypeYesNo);
    box.SetText1(ToQString(texts_.Text(kRowCloseQuestion)));
    yes = box.DoModal() == CMsgBoxDlg::kResultFirst;
  }
  if (!yes) {
    controller_.EndModal(saved);
    return false;
  }
  ShutDown();
  return true;
}

void CVizoViewerDlg::ShutDown() {
  if (shutDown_) return;
  // Set before anything else, so a second call returns at once and a close event arriving from now
  // on is accepted without asking again.
  shutDown_ = true;
  // Volume, brightness and mirroring live in the controller while the program runs, so they are
  // copied back before the save. The map flag is already kept in settings_ by ToggleMap.
  settings_.volume = controller_.Volume();
  settings_.bright = controller_.Brightness();
  settings_.mirrorCam1 = controller_.Mirror(1) ? 1 : 0;
  settings_.mirrorCam2 = controller_.Mirror(2) ? 1 : 0;
  SaveViewerSettings(options_.settingsFile, settings_);
  for (CMediaPlayer* player : {&mainPlayer_, &fullScreen_->Player()}) {
    player->Stop();
    player->Close();
  }
  KillTimer(kTimerTick);
  KillTimer(kTimerMapFollow);
  fullScreen_->hide();
  rear_->hide();
  controller_.Store().Close();
  DeleteTempFiles();
  // Ends the dialog's exec loop, so it comes last, after files and windows are dealt with.
  accept();
}

void CVizoViewerDlg::DeleteTempFiles() {
  // With an empty folder the names below would become relative paths, and files of those names in
  // the current directory would be deleted.
  if (options_.tempFolder.empty()) return;
  for (const char* name : kTempFileNames) {
    // The overload with an error code does not throw, so one file that cannot be removed does not
    // keep the rest from being tried.
    std::error_code ignored;
    std::filesystem::remove(options_.tempFolder / name, ignored);
  }
}

// ---- Timers, notifications ------------------------------------------------------------------------

void CVizoViewerDlg::OnTimer(int id) {
  if (id == kTimerBusy) {
    KillTimer(kTimerBusy);
    busy_ = false;
    return;
  }
  if (id == kTimerPrintFrames || id == kTimerPrintPage) {
    if (!controller_.Opening()) OnPrintTimer(id);  // comes again
    return;
  }
  controller_.OnTimer(id);
}

void CVizoViewerDlg::OnControlNotify(int msg, int id) {
  switch (msg) {
    case kNotifyStaticClicked:
      // A click on the speed text switches its unit; a click on any other static text drags the
      // window, as its caption would.
      if (id == kCurrentSpeed)
        controller_.ToggleUnit();
      else
        BeginCaptionDrag();
      break;
    case kNotifyButtonHover:
    case kNotifyButtonNormal:
      // Only the recording-kind buttons change the cursor. Each kind has two ids, one for the
      // shown and one for the hidden state, and either one matches.
      for (const KindButtons& kind : kKindButtons) {
        if (id == kind.shown || id == kind.hidden) {
          if (QWidget* button = GetDlgItem(id))
            button->setCursor(msg == kNotifyButtonHover ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
      }
      break;
    case kNotifySliderHover:
    case kNotifySliderPress:
    case kNotifySliderCommit:
    case kNotifySliderDrag:
    case kNotifySliderLeave:
      OnSlider(msg, id);
      break;
    default:
      break;
  }
}

void CVizoViewerDlg::ShowTip(CColorToolTip* tip, const std::string& text) {
  const QPoint cursor = QCursor::pos();
  // The tip is placed 8 pixels above the pointer: a cursor at (400, 300) gives (400, 292).
  tip->Show(ToQString(text), cursor.x(), cursor.y() - 8);
}

void CVizoViewerDlg::OnSlider(int msg, int id) {
  CMySliderCtrl* slider = face_->Slider(id);
  if (!slider) return;
  if (msg == kNotifySliderLeave) {
    // Leaving any one slider hides all three tips, so none stays behind when the pointer moves
    // quickly from one to another.
    for (CColorToolTip* tip : {face_->SeekTip(), face_->VolumeTip(), face_->BrightnessTip()}) tip->Hide();
    return;
  }
  // Hover is left out, so resting the pointer on the volume or brightness slider changes no level.
  // Commit is included, so the position at release is applied as well.
  const bool pressOrMove = msg == kNotifySliderPress || msg == kNotifySliderDrag || msg == kNotifySliderCommit;
  if (id == kVolume && pressOrMove) {
    ShowTip(face_->VolumeTip(), controller_.OnVolumeSlider(slider->GetPos()));
  } else if (id == kBrightness && pressOrMove) {
    ShowTip(face_->BrightnessTip(), controller_.OnBrightnessSlider(slider->GetPos()));
  } else if (id == kSeek) {
    // Pointer distance from the seek bar's left edge: with the bar at x = 100, a pointer at window
    // x = 150 gives 50. It can be negative or beyond the bar's width when the pointer is outside.
    const int x = mapFromGlobal(QCursor::pos()).x() - kSliders[0].place.x;
    const QRect bar(kSliders[0].place.x, kSliders[0].place.y, kSliders[0].place.w, kSliders[0].place.h);
    const bool inside = bar.contains(mapFromGlobal(QCursor::pos()));
    std::string tip;
    bool shown = false;
    if (msg == kNotifySliderHover) {
      tip = controller_.SeekHover(x);
      shown = true;
    } else if (msg == kNotifySliderPress) {
      slider->setCursor(Qt::PointingHandCursor);
      // SeekPress must stand before inside: the && would otherwise skip the call for a pointer off
      // the bar. As written, the press counts and only its tip is held back. The drag below
      // follows the same order.
      shown = controller_.SeekPress(x, tip) && inside;
    } else if (msg == kNotifySliderDrag) {
      shown = controller_.SeekMove(slider->GetPos(), tip) && inside;
    } else if (msg == kNotifySliderCommit) {
      // A commit leaves shown false, so the tip is hidden below once the seek is done.
      controller_.SeekCommit();
      slider->setCursor(Qt::ArrowCursor);
    }
    if (shown)
      ShowTip(face_->SeekTip(), tip);
    else if (msg != kNotifySliderHover)
      face_->SeekTip()->Hide();
  }
}

// ---- Input ----------------------------------------------------------------------------------------

bool CVizoViewerDlg::eventFilter(QObject* watched, QEvent* event) {
  // Keys meant for this window (or any control on it but the list panel, which has its own
  // rules) are taken before they reach a control.
  if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    // The window() test leaves out widgets in windows of their own, such as open dialogs.
    // isAncestorOf does not count the panel itself, so the panel is compared separately.
    if (widget->window() == this && !(listPanel_ && listPanel_->isAncestorOf(widget)) && widget != listPanel_) {
      // True swallows the key here, so a focused button does not also react to Space. A key the
      // controller does not use goes on to its control.
      if (controller_.OnKey(KeyOf(static_cast<QKeyEvent*>(event)->key()))) return true;
    }
  }
  return CWndBase::eventFilter(watched, event);
}

void CVizoViewerDlg::keyPressEvent(QKeyEvent* event) {
  // A main window never closes on Escape or answers Enter like a dialog.
  controller_.OnKey(KeyOf(event->key()));
  // Accepted whatever the controller answered, so the key does not travel further.
  event->accept();
}

void CVizoViewerDlg::mousePressEvent(QMouseEvent* event) {
  controller_.ClearWheelTarget();
  CWndBase::mousePressEvent(event);
}

void CVizoViewerDlg::wheelEvent(QWheelEvent* event) {
  // The controller has first claim on the wheel. Only a turn it does not use can zoom the
  // full-screen front view, and that needs a modifier key held down; the rest goes to the base
  // class. Qt reports one notch of a common wheel as 120.
  if (controller_.OnWheel(event->angleDelta().y())) {
    event->accept();
    return;
  }
  if (event->modifiers() != Qt::NoModifier && FullScreenVisible()) {
    fullScreen_->ZoomFrontView(event->angleDelta().y());
    event->accept();
    return;
  }
  CWndBase::wheelEvent(event);
}

void CVizoViewerDlg::moveEvent(QMoveEvent* event) {
  CWndBase::moveEvent(event);
  // A move can arrive before the satellites exist, and the maps are handed over only after the
  // window is shown, so both pointers are tested.
  if (maps_) maps_->FollowMainWindow();
  if (rear_) rear_->FollowMainWindow();
}

void CVizoViewerDlg::changeEvent(QEvent* event) {
  CWndBase::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) {
    if (maps_) maps_->SetActive(isActiveWindow());
    // Coming back to the window puts the focus on the hidden list again, wherever it was before.
    if (isActiveWindow()) indexList_->setFocus();
  }
}

void CVizoViewerDlg::closeEvent(QCloseEvent* event) {
  // A close from the window manager (Alt+F4, the task bar) is the close button's: the same
  // question, and on yes the same way out, settings saved. The dialog's own ending (after
  // the button) brings no close event here. One that arrives while a player opens a
  // recording is taken once it has.
  if (!shutDown_ && controller_.Opening()) {
    event->ignore();
    if (!closeAfterOpen_) {
      closeAfterOpen_ = true;
      controller_.AfterOpen([this] {
        QTimer::singleShot(0, this, [this] {
          closeAfterOpen_ = false;
          close();
        });
      });
    }
    return;
  }
  if (shutDown_ || CloseProgram())
    event->accept();
  else
    event->ignore();
}

void CVizoViewerDlg::focusInEvent(QFocusEvent*) { indexList_->setFocus(); }

// Takes a Qt key code through the same mapping as this window's own keys; whether the controller
// used it is not reported back.
void CVizoViewerDlg::HandleKey(int key) { controller_.OnKey(KeyOf(key)); }

}  // namespace vizo
