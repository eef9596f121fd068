#pragma once
// The viewer's main window: the skinned dashboard with the front video, the transport bar, the
// sliders, the speed gauge and texts, and the owner of every satellite window. It routes
// commands, slider notifications, keys, the wheel and timers to the playback controller, and
// shows what the controller decides.

#include <QPointer>
#include <QThreadPool>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/Satellites.h"
#include "app/ViewerSettings.h"
#include "catalogue/RecListHost.h"
#include "platform/UiFonts.h"
#include "platform/WndBase.h"
#include "playback/PlaybackController.h"
#include "playback/PlaybackView.h"
#include "player/MediaPlayer.h"
#include "player/VideoWindowHost.h"
#include "skin/MainFace.h"
#include "skin/SkinContext.h"
#include "texts/UiText.h"

class QListWidget;
class QMenu;

namespace vizo {

class COrvVideoView;
class CVideo2Dlg;
class CFullScreenDlg;
class CRecListDlg;
class CMsgBoxDlg;
class CClipDlg;

class CVizoViewerDlg : public CWndBase, public IPlaybackView, public IRecListHost, public IVideoWindowHost {
  Q_OBJECT
 public:
  // Timer 14 ends the busy period of a capture or print; 9 and 7 are the two steps of printing.
  static constexpr int kTimerBusy = 14;
  static constexpr int kTimerPrintFrames = 9;
  static constexpr int kTimerPrintPage = 7;

  struct Options {
    int languageIndex = 1;
    bool miles = false;
    std::filesystem::path settingsFile;
    std::filesystem::path tempFolder;  // empty: no temporary files
  };
  explicit CVizoViewerDlg(const Options& options);
  ~CVizoViewerDlg() override;

  // Loads a card as the folder command does once a folder was chosen.
  void LoadCard(const std::string& folder);
  // The close button: asks, then saves the settings, closes the players and removes the
  // temporary files. false when the user answered no (or the window is busy).
  bool CloseProgram();
  // The way out without the question (also when the session or a signal ends the program):
  // saves the settings, closes the players, removes the temporary files, ends the window.
  void ShutDown();
  // Another start of the program asks this one to come to the front and to load cardFolder
  // (empty: none), as the folder button would, once the user's open box or dialog is closed.
  void TakeHandOver(const QString& cardFolder);

  CPlaybackController& Controller() { return controller_; }
  CMainFace& Face() { return *face_; }
  CRecListDlg* ListPanel() const { return listPanel_; }
  CVideo2Dlg* RearWindow() const { return rear_; }
  CFullScreenDlg* FullScreen() const { return fullScreen_.get(); }
  COrvVideoView* FrontView() const { return frontView_; }
  CMediaPlayer& MainPlayer() { return mainPlayer_; }
  const SkinContext& Context() const { return context_; }
  const ViewerSettings& Settings() const { return settings_; }
  bool Busy() const { return busy_; }
  // Capture and print mark the window busy for a while; the guarded commands wait it out.
  void SetBusy(int milliseconds);
  void SetGraphStrip(IGraphStrip* graph) { graph_ = graph; }
  void SetMapWindows(IMapWindows* maps) { maps_ = maps; }
  void SetPrintWindow(IPrintWindow* print) { print_ = print; }
  // Replaces the folder chooser (tests).
  void SetFolderChooser(std::function<QString(const QString& start)> chooser) { chooseFolder_ = std::move(chooser); }
  // Replaces the yes/no question of the close button (tests): returns the answer.
  void SetCloseQuestion(std::function<bool()> question) { closeQuestion_ = std::move(question); }
  // Replaces showing a folder in the file manager after a capture (tests); false: no file
  // manager could be started.
  void SetFolderOpener(std::function<bool(const QString& folder)> opener) { openFolder_ = std::move(opener); }
  // Replaces the file dialog of the exports (tests): the suggested path and the dialog's
  // filters ("A (*.a);;B (*.b)") in; the chosen path out (empty: cancelled) with the filter
  // chosen in *filter.
  using SaveChooser = std::function<QString(const QString& suggested, const QString& filters, QString* filter)>;
  void SetSaveChooser(SaveChooser chooser) { chooseSave_ = std::move(chooser); }
  // The export menu of a recording-table entry at a global position (a list row's or the
  // video's right click): "Export track…" and "Export clip…".
  void OpenExportMenu(int entry, const QPoint& global);
  void ExportTrack(int entry);
  void ExportClip(int entry);
  CClipDlg* ClipDialog() const { return clipDlg_.get(); }
  // The card's time offset dialog, previewing the entry's time (a recording menu's "Time
  // offset…"); an offset it stores re-labels the list and the title at once.
  void EditTimeOffset(int entry);

  void OnCommand(int id) override;
  void OnControlNotify(int msg, int id) override;
  void OnTimer(int id) override;

  // IPlaybackView
  void ShowControl(int id, bool show) override;
  void EnableControl(int id, bool enable) override;
  void SetControlCaption(int id, const std::string& caption) override;
  void SetTimeText(const std::string& text) override;
  void SetTitleText(const std::string& text) override;
  void SetMemoText(const std::string& text) override;
  void ShowDriveTexts(const DriveTexts& texts) override;
  void ShowCurrentSpeed(const std::string& text, int gaugeIndex) override;
  void ShowSecond(const SecondSnapshot& snapshot) override;
  void MoveSeekThumb(int pixel) override;
  void RedrawSliders(int seekValue, int volume, int brightness) override;
  bool SeekBarHeld() const override;
  void RunInBackground(std::function<void()> work, std::function<void()> done) override;
  void StartTimer(int id, int milliseconds) override { SetTimer(id, milliseconds); }
  void StopTimer(int id) override { KillTimer(id); }
  void ShowMainVideo(bool show) override;
  void ShowRearWindow(bool show) override;
  void ShowFullScreen(bool show) override;
  void SwitchFullScreenCamera() override;
  void SetRearCameraCaption(const std::string& caption) override;
  void ShowListPanel(bool show) override;
  void EnableListPanel(bool enable) override;
  void SetListItemData(int row, int data) override;
  void SetListSelection(int row) override;
  void ShowEmptyList() override;
  void ShowGraphStrip(bool show) override;
  void SetupGraphStrip(const SensorTrack& track, const std::vector<int>& timeline,
                       const std::vector<unsigned char>& bookmarkFlags) override;
  void ShowCurrentMap() override;
  void HideMaps() override;
  void MoveMaps(const SecondSnapshot& snapshot) override;
  void ShowRoute(const SensorTrack& track) override;
  void ShowMessage(int textRow) override;
  void SetWaitCursor(bool wait) override;
  bool CardFolderPresent() const override;

  // IRecListHost
  const std::string& CardFolder() const override { return controller_.CardFolder(); }
  const std::vector<RecEntry>& RecordingTable() const override { return controller_.RecordingTable(); }
  void SetRecordingTable(std::vector<RecEntry> table) override { controller_.SetRecordingTable(std::move(table)); }
  bool KindListed(int kind) const override { return controller_.KindListed(kind); }
  bool AscendingOrder() const override { return controller_.AscendingOrder(); }
  int CurrentEntry() const override { return controller_.CurrentEntry(); }
  int TimeOffsetSeconds() const override { return controller_.TimeOffset(); }
  void SetIndexList(const std::vector<int>& indexList, int selectedPosition) override;
  int SelectedPosition() const override { return controller_.SelectedPosition(); }
  void HighlightRow(int position) override { controller_.HighlightRow(position); }
  void SelectRecording(int position) override { controller_.SelectRecording(position); }
  void EnterOnOpenRow() override;
  void PlayOrPause() override;
  void EscapeFullScreen() override;
  void ToggleMirror(int camera) override { controller_.ToggleMirror(camera); }
  void OpenRowMenu(int position, int globalX, int globalY) override;

  // IVideoWindowHost
  void HandleKey(int key) override;
  void ToggleFullScreen() override;
  QRect MainWindowRect() const override { return frameGeometry(); }
  void RepaintMainPlayer() override { mainPlayer_.RepaintWindows(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void CreateSatellites();
  void ChooseCardFolder();
  void SwitchKind(int clickedId);
  void SwitchOrder(int clickedId);
  void ToggleMap();
  void ShowAbout();
  void Minimize();
  void OnSlider(int msg, int id);
  void ShowTip(CColorToolTip* tip, const std::string& text);
  void LeaveFullScreenFirst();
  bool FullScreenVisible() const { return controller_.FullScreen(); }
  void DeleteTempFiles();
  // Frame capture and printing (MainWindowCapture.cpp).
  void CaptureFrames();
  void PrintReport();
  void OnPrintTimer(int id);
  CMediaPlayer& ShownPlayer();
  // failure: what could not be saved (null when all was saved); reason: why, for the second line.
  void ShowCaptureResult(const LangTexts* failure, const std::string& reason, bool anyWritten, const QString& folder);
  void PrintFrames();
  void PrintPage();
  void PrintFailed(const std::string& reason);
  // The memo dialog (MainWindowMemo.cpp).
  void EditMemo();
  // The camera's configuration dialog (MainWindowConfig.cpp).
  void OpenConfiguration();
  // A card handed over by another start (MainWindowHandOver.cpp).
  void LoadHandedOverCard();
  // Exports (MainWindowExport.cpp): the right click on the videos, and the save dialog.
  void ConnectExportMenus();
  QString ChooseSaveFile(const QString& suggested, const QString& filters, QString* filter);
  // The card's time offset (MainWindowTimeOffset.cpp): its item in a recording's menu.
  void AddTimeOffsetItem(QMenu& menu, int entry);
  void ApplyTimeOffset(int seconds);

  Options options_;
  ViewerSettings settings_;
  UiText texts_;
  CUiFonts fonts_;
  SkinContext context_;
  bool busy_ = false;
  bool shutDown_ = false;
  bool closeAfterOpen_ = false;  // a close came during an open and waits for its end
  std::string pendingCard_;      // handed over by another start, loaded when the window is free

  CMediaPlayer mainPlayer_;
  COrvVideoView* frontView_ = nullptr;
  std::unique_ptr<CFullScreenDlg> fullScreen_;  // a window of its own, above everything
  CVideo2Dlg* rear_ = nullptr;
  CRecListDlg* listPanel_ = nullptr;
  QListWidget* indexList_ = nullptr;
  IGraphStrip* graph_ = nullptr;
  IMapWindows* maps_ = nullptr;
  IPrintWindow* print_ = nullptr;
  std::unique_ptr<CMainFace> face_;
  CPlaybackController controller_;
  QThreadPool loadPool_;  // reads a recording's data beside the window
  std::function<QString(const QString&)> chooseFolder_;
  std::function<bool()> closeQuestion_;
  std::string configFolder_;  // the camera's configuration folder; chosen anew in every run
  std::function<bool(const QString&)> openFolder_;
  SaveChooser chooseSave_;
  std::unique_ptr<CClipDlg> clipDlg_;  // modeless: the seek bar can be moved while it shows
  // Printing: the waiting box timer 9 closes, the play state before it, the second it shows.
  QPointer<CMsgBoxDlg> printBox_;
  int printSavedState_ = -1;
  SecondSnapshot printSnapshot_;
};

}  // namespace vizo
