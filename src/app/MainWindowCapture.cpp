// Frame capture and the printed report of the current moment.
#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFontMetrics>
#include <QUrl>
#include <system_error>

#include "app/VizoViewerDlg.h"
#include "catalogue/CameraNames.h"
#include "platform/AppPaths.h"
#include "platform/AtomicFile.h"
#include "platform/QtText.h"
#include "player/FullScreenDlg.h"
#include "report/ReportFiles.h"
#include "report/ReportPage.h"
#include "skin/MsgBoxDlg.h"
#include "skin/SkinEdit.h"
#include "skin/SkinStatic.h"
#include "texts/WindowTexts.h"

namespace vizo {

using namespace mainwnd;

namespace {

// Given to SetBusy. While busy_ is set, CaptureFrames and PrintReport return at once and a
// handed-over card waits.
constexpr int kCaptureBusyMs = 3000;
constexpr int kPrintBusyMs = 6000;
// Printing is a chain joined by timers: PrintReport, after this delay PrintFrames, and after the
// next delay PrintPage.
constexpr int kPrintFramesDelayMs = 1000;
constexpr int kPrintPageDelayMs = 100;

// What went wrong, said instead of the completion text (columns 0 Korean, 1 English, 4 Russian).
// clang-format off
const LangTexts kPicturesNotSaved{{"사진을 저장하지 못했습니다.", "The pictures could not be saved.", "", "", "Не удалось сохранить снимки.", ""}};
const LangTexts kRearNotSaved{{"후방 사진을 저장하지 못했습니다.", "The rear picture could not be saved.", "", "", "Снимок задней камеры не сохранён.", ""}};
const LangTexts kReportNotMade{{"인쇄할 보고서를 만들지 못했습니다.", "The report could not be prepared.", "", "", "Не удалось подготовить отчёт.", ""}};
const LangTexts kNoFileManager{{"파일 관리자를 열 수 없습니다.", "No file manager could be opened.", "", "", "Не удалось открыть файловый менеджер.", ""}};
// clang-format on

// The second line of a capture message: the folder, the home folder written "~", shortened in
// the middle when it is wider than the box's line.
QString FolderLine(const QString& folder, const QFont& font) {
  QString shown = folder;
  const QString home = QDir::homePath();
  // With the home folder "/home/ann", "/home/ann/Pictures" becomes "~/Pictures". The slash in the
  // test keeps "/home/anna" from being taken for a folder inside it.
  if (shown == home || shown.startsWith(home + QLatin1Char('/'))) shown = QLatin1Char('~') + shown.mid(home.size());
  return QFontMetrics(font).elidedText(shown, Qt::ElideMiddle, CMsgBoxDlg::kTextWidth);
}

// "%04d%02d%02d_%02d%02d%02d" of the local time now.
std::string CaptureStamp() {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")).toStdString();
}

// The format is named outright because Qt would otherwise derive it from the temporary file's
// suffix, which need not be a JPEG one.
bool SaveJpeg(const QImage& image, const std::filesystem::path& file, std::string& error) {
  return ReplaceFileAtomically(
      file, [&image](const std::filesystem::path& temporary) { return image.save(PathToQString(temporary), "JPEG"); },
      &error);
}

// A file that does not exist is no error to remove, and the error code keeps other failures from
// throwing; such a file simply stays.
void RemoveFile(const std::filesystem::path& file) {
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
}

}  // namespace

// Capture and print both take their pictures from the player the user is looking at, so the
// full-screen one goes first while it is visible.
CMediaPlayer& CVizoViewerDlg::ShownPlayer() { return FullScreenVisible() ? fullScreen_->Player() : mainPlayer_; }

// ---- Capture ----------------------------------------------------------------------------------

void CVizoViewerDlg::CaptureFrames() {
  if (busy_) return;
  SetBusy(kCaptureBusyMs);
  setEnabled(false);
  const int saved = controller_.BeginModal();
  CMediaPlayer& player = ShownPlayer();
  QImage front;
  // Without a current front picture nothing is written and no box appears; the window is just
  // enabled again below.
  if (player.GetCurrentImage(0, front)) {
    const std::filesystem::path folder = CaptureFolder();
    // Taken once for both pictures, so a second that passes between the two saves cannot give
    // front and rear different names.
    const std::string stamp = CaptureStamp();
    const LangTexts* failure = nullptr;
    std::string reason;
    bool anyWritten = false;
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    // A folder that already exists leaves this code clear; only a real failure sets it.
    if (made) {
      failure = &kPicturesNotSaved;
      reason = made.message();
    } else if (!SaveJpeg(front, folder / (stamp + "_front.jpg"), reason)) {
      failure = &kPicturesNotSaved;
    } else {
      // Set before the rear picture is tried: if that one fails, the front picture is still on
      // disk and the box can offer its folder.
      anyWritten = true;
      QImage rear;
      if (player.VideoStreamCount() > 1 && player.GetCurrentImage(1, rear) &&
          !SaveJpeg(rear, folder / (stamp + "_rear.jpg"), reason)) {
        failure = &kRearNotSaved;
      }
    }
    // Runs before EndModal, so the saved playback state is restored only after the user has closed
    // the box.
    ShowCaptureResult(failure, reason, anyWritten, PathToQString(folder));
  }
  controller_.EndModal(saved);
  setEnabled(true);
}

void CVizoViewerDlg::ShowCaptureResult(const LangTexts* failure, const std::string& reason, bool anyWritten,
                                       const QString& folder) {
  const int lang = options_.languageIndex;
  const QString folderLine = FolderLine(folder, context_.Font(CMsgBoxDlg::kText2Font));
  CMsgBoxDlg box(this, context_);
  if (!failure) {
    // Says where the pictures went.
    box.SetText1(ToQString(kCaptureTexts.complete.in(lang)));
    box.SetText2(folderLine);
  } else {
    // A save that failed is said as such; the reason goes on the second line.
    box.SetIcon(CMsgBoxDlg::kTypeWarning);
    box.SetText1(ToQString(failure->in(lang)));
    box.SetText2(ToQString(reason));
  }
  // The buttons follow what is on disk, not whether something failed. A failed rear picture
  // therefore gives a warning that still offers the folder, while a failed front picture gives a
  // plain warning.
  if (anyWritten) {
    box.SetType(CMsgBoxDlg::kTypeOkCancel);
    box.SetButtonCaptions(ToQString(kCaptureTexts.openFolder.in(lang)), ToQString(kCaptureTexts.close.in(lang)));
  } else {
    box.SetType(CMsgBoxDlg::kTypeWarning);
  }
  // anyWritten is tested as well because the plain warning has no button that offers the folder,
  // whatever result it returns.
  if (box.DoModal() != CMsgBoxDlg::kResultFirst || !anyWritten) return;
  // openFolder_, when set, takes the place of the desktop's own file manager call.
  const bool opened = openFolder_ ? openFolder_(folder) : QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
  if (opened) return;
  // Without a file manager the user still learns where to look.
  CMsgBoxDlg failed(this, context_);
  failed.SetType(CMsgBoxDlg::kTypeWarning);
  failed.SetText1(ToQString(kNoFileManager.in(lang)));
  failed.SetText2(folderLine);
  failed.DoModal();
}

// ---- Print ------------------------------------------------------------------------------------

void CVizoViewerDlg::PrintReport() {
  if (busy_) return;
  SetBusy(kPrintBusyMs);
  // The window stays disabled after this function returns on the normal path; PrintPage or
  // PrintFailed enables it at the end of the chain.
  setEnabled(false);
  // Playback stays paused after printing; the pause makes the snapshot of the frame that stays,
  // and the whole report (title, frames, map, values) is of that one second.
  printSavedState_ = controller_.BeginModal();
  if (maps_) maps_->HideSmall();
  printSnapshot_ = controller_.Snapshot();

  const std::filesystem::path& temp = options_.tempFolder;
  std::error_code made;
  if (!temp.empty()) std::filesystem::create_directories(temp, made);
  // The empty path is tested on its own, since no folder was created for it and the error code is
  // still clear.
  if (temp.empty() || made) {
    PrintFailed(temp.empty() ? std::string("no temporary folder") : made.message());
    return;
  }
  // Pictures of an earlier report must not stand in for frames this one cannot take.
  for (const char* name : {"_report.html", "_screen_front.bmp", "_screen_rear.bmp", "_map.bmp"})
    RemoveFile(temp / name);

  // Asked for now because PrintPage takes the map's picture only after both delays, 1000 + 100 ms
  // later.
  if (controller_.Track().hasPositions && maps_) {
    const PositionRow& at = printSnapshot_.sample.position;
    maps_->PreparePrintView(at.latitude, at.longitude);
  }
  // Must start before the box opens: DoModal does not return until the box closes, and it is
  // PrintFrames, run by this timer, that closes it.
  SetTimer(kTimerPrintFrames, kPrintFramesDelayMs);

  CMsgBoxDlg box(this, context_);
  box.SetType(CMsgBoxDlg::kTypeInformation);
  box.SetCompact(true);
  // The end of the wait box is not the end of printing, so closing it must leave the main window
  // disabled.
  box.SetEnableOwnerAtClose(false);
  const QString wait = ToQString(kPrintWaitText.in(options_.languageIndex));
  box.SetText1(wait.section(QLatin1Char('\n'), 0, 0));
  box.SetText2(wait.section(QLatin1Char('\n'), 1));
  // Points to a local box for the timer steps to close. It is cleared as soon as DoModal returns,
  // so a step that runs after the user closed the box finds null.
  printBox_ = &box;
  box.DoModal();
  printBox_ = nullptr;
}

void CVizoViewerDlg::OnPrintTimer(int id) {
  // Killed before the step runs: PrintFailed can hold a box open inside it, and a timer still
  // alive could start the same step again meanwhile.
  KillTimer(id);
  if (id == kTimerPrintFrames)
    PrintFrames();
  else if (id == kTimerPrintPage)
    PrintPage();
}

void CVizoViewerDlg::PrintFrames() {
  if (printBox_) printBox_->CloseFromOutside();
  CMediaPlayer& player = ShownPlayer();
  const std::filesystem::path& temp = options_.tempFolder;
  QImage front;
  std::string error;
  // A missing front picture is not a failure. The report goes on without frame files, the earlier
  // ones having been removed by PrintReport.
  if (player.GetCurrentImage(0, front)) {
    bool written = SaveBmp24(front, temp / "_screen_front.bmp", &error);
    QImage rear;
    // The rear picture is tried only after the front one was written, so error keeps the first
    // reason.
    if (written && player.VideoStreamCount() > 1 && player.GetCurrentImage(1, rear))
      written = SaveBmp24(rear, temp / "_screen_rear.bmp", &error);
    if (!written) {
      PrintFailed(error);
      return;
    }
  }
  // Undoes the HideSmall of PrintReport; the small map returns only if maps are switched on and
  // the large one is not in use.
  if (maps_) maps_->RestoreSmall(settings_.map != 0);
  SetTimer(kTimerPrintPage, kPrintPageDelayMs);
}

void CVizoViewerDlg::PrintPage() {
  const std::filesystem::path& temp = options_.tempFolder;
  bool mapPicture = false;
  if (maps_) {
    const QImage map = maps_->TakePrintMap();
    mapPicture = !map.isNull() && SaveBmp24(map, temp / "_map.bmp");
  }
  CMediaPlayer& player = ShownPlayer();
  const SensorTrack& track = controller_.Track();
  const RecEntry* recording = controller_.CurrentRecording();
  ReportValues values;
  values.name = recording ? recording->Title() : std::string();
  // Another camera's start, or any start moved by the card's time offset, gives the title's time.
  if (recording && recording->start != kNoStart &&
      (recording->family != CameraFamily::Vizo || controller_.TimeOffset() != 0)) {
    values.startClock = FormatWallClock(recording->start + controller_.TimeOffset());
  }
  values.positionSeconds = printSnapshot_.second;
  values.videoChannels = player.State() >= 0 ? player.VideoStreamCount() : 0;
  values.sample = printSnapshot_.sample;
  values.gPresent = !track.g.empty();
  values.gpsPresent =
      track.hasPositions && values.sample.position.latitude != 0.0 && values.sample.position.longitude != 0.0;
  values.mapPicture = mapPicture;
  values.memo = controller_.Store().Memo();
  values.languageIndex = options_.languageIndex;
  values.localYear = QDate::currentDate().year();
  std::string error;
  if (!WriteReportArt(temp, &error) || !WriteReportPage(temp / "_report.html", values, &error)) {
    PrintFailed(error);
    return;
  }
  if (print_) print_->Open(temp / "_report.html");
  setEnabled(true);
}

// Can be reached from each step of the chain, so it stops both timers and closes the wait box
// whether or not they are active.
void CVizoViewerDlg::PrintFailed(const std::string& reason) {
  KillTimer(kTimerPrintFrames);
  KillTimer(kTimerPrintPage);
  if (printBox_) printBox_->CloseFromOutside();
  if (maps_) maps_->RestoreSmall(settings_.map != 0);
  setEnabled(true);
  CMsgBoxDlg box(this, context_);
  box.SetType(CMsgBoxDlg::kTypeWarning);
  box.SetText1(ToQString(std::string(kReportNotMade.in(options_.languageIndex))));
  box.SetText2(ToQString(reason));
  box.DoModal();
  // Nothing was printed, so the video goes on as it was.
  controller_.EndModal(printSavedState_);
}

}  // namespace vizo
