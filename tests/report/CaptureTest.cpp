// Capturing the current frames from the main window: the files, their names and pixels against
// FFmpeg's own decoding of the same moment, the message and its buttons, the play state after,
// the busy time, and saves that fail.

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <fstream>

#include "ImageDifference.h"
#include "MainWindowDriver.h"
#include "platform/AppPaths.h"
#include "player/MediaGraph.h"
#include "support/FileBytes.h"
#include "support/FullDisk.h"
#include "support/RunProgram.h"
#include "support/ScreenPixels.h"
#include "support/TempDir.h"

namespace vizo {

using namespace mainwnd;

namespace {

// FFmpeg's RGB picture of video stream `stream` at the time.
QImage FfmpegFrame(const std::string& file, int stream, std::int64_t ms, QSize size) {
  test::TempDir dir;
  const std::string out = (dir.path() / "frame.rgb").string();
  const auto run = test::RunProgram({"ffmpeg", "-v", "error", "-nostdin", "-ss", std::to_string(ms / 1000.0), "-i",
                                     file, "-map", "0:v:" + std::to_string(stream), "-frames:v", "1", "-vf",
                                     "format=rgb24", "-f", "rawvideo", out});
  const std::string bytes = test::ReadBytes(out);
  if (run.exitCode != 0 || bytes.size() != static_cast<std::size_t>(size.width() * size.height() * 3)) return {};
  QImage image(size, QImage::Format_RGB888);
  for (int y = 0; y < size.height(); ++y)
    std::copy_n(bytes.data() + static_cast<std::size_t>(y) * size.width() * 3, size.width() * 3, image.scanLine(y));
  return image;
}

// Mean absolute difference per colour channel of the two pictures shrunk by averaging blocks of
// pixels, so the JPEG's block noise on sharp edges does not hide the picture itself.
double BlockDifference(const QImage& a, const QImage& b) {
  return test::MeanDifference(a.scaled(a.size() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                              b.scaled(b.size() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

std::vector<std::filesystem::path> CapturedFiles() {
  std::vector<std::filesystem::path> files;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(CaptureFolder(), ignored)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

class CaptureTest : public QObject {
  Q_OBJECT

 private:
  test::TempDir home_;
  std::filesystem::path card_;
  std::unique_ptr<CVizoViewerDlg> window_;
  std::vector<QString> opened_;
  bool fileManager_ = true;  // whether opening the folder works

  // The folder as the message names it: the home folder written "~".
  static QString ShownFolder() {
    const QString folder = PathToQString(CaptureFolder());
    return folder.startsWith(QDir::homePath() + "/") ? "~" + folder.mid(QDir::homePath().size()) : folder;
  }
  int shots_ = 0;

  CVizoViewerDlg& Window() { return *window_; }
  std::string Recording(int row) const {
    return (card_ / "DCIM" / (row == 0 ? "20240501_120000_IF.mp4" : "20240501_120100_IF.mp4")).string();
  }

  // Clicks capture and answers the box with the button; returns the box's two lines.
  QStringList CaptureAnswering(int button) {
    QStringList lines;
    bool disabledMeanwhile = false;
    bool pausedMeanwhile = false;
    test::WhenBoxOpens([&](CMsgBoxDlg& box) {
      lines = {box.Text1()->Text(), box.Text2()->isVisible() ? box.Text2()->Text() : QString()};
      disabledMeanwhile = !Window().isEnabled();
      pausedMeanwhile = Window().MainPlayer().State() != IPlaybackEngine::kRunning;
      if (qEnvironmentVariableIsSet("VIZO_SCREENSHOTS")) {
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        test::SaveScreenshot(test::ScreenPixels(&box), QStringLiteral("capture-box-%1.png").arg(++shots_));
      }
      test::ClickBoxButton(box, button);
    });
    test::ClickControl(Window(), kCapture);
    if (!lines.isEmpty()) {
      [&] {
        QVERIFY(disabledMeanwhile);
        QVERIFY(pausedMeanwhile);
      }();
    }
    return lines;
  }

  // moving: the camera's picture changes from second to second (the rear test picture stands still).
  void ComparePixels(const std::filesystem::path& jpeg, int row, int stream, std::int64_t ms, QSize size, bool moving) {
    const QImage saved(PathToQString(jpeg));
    QCOMPARE(saved.size(), size);
    const QImage decoded = FfmpegFrame(Recording(row), stream, ms, size);
    QVERIFY(!decoded.isNull());
    const double difference = BlockDifference(saved, decoded);
    // Another moment of the same recording, to show the measure tells moments apart.
    const double elsewhere =
        BlockDifference(saved, FfmpegFrame(Recording(row), stream, ms > 1500 ? ms - 1000 : ms + 1000, size));
    qInfo("%s: mean difference %.2f, to a frame a second away %.2f", jpeg.filename().c_str(), difference, elsewhere);
    QVERIFY2(difference < 5.0, qPrintable(QString::number(difference)));
    if (moving) QVERIFY(elsewhere > 3 * difference);
  }

 private slots:
  void initTestCase() {
    InitSkinResources();
    card_ = home_.path() / "card";
    test::MakeReportCard(card_);
  }

  void init() {
    std::filesystem::remove_all(CaptureFolder());
    CVizoViewerDlg::Options options;
    options.settingsFile = home_.path() / "vizoviewer.ini";
    options.tempFolder = home_.path() / "temp";
    window_ = std::make_unique<CVizoViewerDlg>(options);
    opened_.clear();
    fileManager_ = true;
    window_->SetFolderOpener([this](const QString& folder) {
      opened_.push_back(folder);
      return fileManager_;
    });
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() { window_.reset(); }

  void TwoCamerasWhilePlayingSavesBothFramesAndOpensTheFolder() {
    test::LoadCardAndOpenRow(Window(), card_, 0);
    QTest::qWait(1200);  // a frame in the middle of the recording
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QStringList lines = CaptureAnswering(CMsgBoxDlg::kIdYes);
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    QCOMPARE(lines, QStringList({"Capturing is complete.", ShownFolder()}));
    QVERIFY(ShownFolder().endsWith("/VizoViewer"));
    QCOMPARE(opened_, std::vector<QString>{PathToQString(CaptureFolder())});

    const auto files = CapturedFiles();
    QCOMPARE(files.size(), std::size_t{2});
    const QString front = PathToQString(files[0].filename());
    QVERIFY2(QRegularExpression("^\\d{8}_\\d{6}_front\\.jpg$").match(front).hasMatch(), qPrintable(front));
    QCOMPARE(PathToQString(files[1].filename()), QString(front).replace("front", "rear"));
    const QDateTime stamp = QDateTime::fromString(front.left(15), "yyyyMMdd_HHmmss");
    QVERIFY(stamp >= before.addMSecs(-before.time().msec()) && stamp <= after);

    // Played on after the box closed; the frames are those shown when the button was pressed.
    QCOMPARE(Window().Controller().Mode(), UiPlaying);
    QVERIFY(Window().isEnabled());
    QVERIFY(Window().Busy());
  }

  void FramesMatchFfmpegAtThePausedMoment() {
    test::LoadCardAndOpenRow(Window(), card_, 0);
    QTest::qWait(1200);
    test::ClickControl(Window(), kPause);
    QVERIFY(Window().MainPlayer().WaitUntilSettled(3000));
    CMediaGraph* graph = Window().MainPlayer().Graph();
    QTRY_VERIFY(graph->CurrentFrameMs(0).has_value() && graph->CurrentFrameMs(1).has_value());
    const std::int64_t frontMs = *graph->CurrentFrameMs(0), rearMs = *graph->CurrentFrameMs(1);
    CaptureAnswering(CMsgBoxDlg::kIdNo);
    QVERIFY(opened_.empty());                          // "Close" leaves the folder alone
    QCOMPARE(Window().Controller().Mode(), UiPaused);  // paused before, paused after
    const auto files = CapturedFiles();
    QCOMPARE(files.size(), std::size_t{2});
    ComparePixels(files[0], 0, 0, frontMs, QSize(320, 180), true);
    ComparePixels(files[1], 0, 1, rearMs, QSize(96, 64), false);
  }

  void OneCameraSavesTheFrontOnlyAndSecondPressWaitsOutTheBusyTime() {
    test::LoadCardAndOpenRow(Window(), card_, 1);
    QTest::qWait(800);
    test::ClickControl(Window(), kPause);
    CaptureAnswering(CMsgBoxDlg::kIdNo);
    auto files = CapturedFiles();
    QCOMPARE(files.size(), std::size_t{1});
    QVERIFY(PathToQString(files[0].filename()).endsWith("_front.jpg"));
    QCOMPARE(QImage(PathToQString(files[0])).size(), QSize(320, 180));
    QCOMPARE(Window().Controller().Mode(), UiPaused);

    // Within the busy time a press does nothing: no box, no file.
    std::filesystem::remove(files[0]);
    bool boxShown = false;
    test::WhenBoxOpens(
        [&](CMsgBoxDlg& box) {
          boxShown = true;
          box.reject();
        },
        500);
    QTest::mouseClick(Window().GetDlgItem(kCapture), Qt::LeftButton);
    QTest::qWait(700);
    QVERIFY(!boxShown);
    QVERIFY(CapturedFiles().empty());
  }

  void NoOpenRecordingDoesNothing() {
    QVERIFY(test::OpenBox() == nullptr);
    // The button is disabled without a recording; the command itself leaves everything as it was.
    QVERIFY(!Window().GetDlgItem(kCapture)->isEnabled());
    Window().OnCommand(kCapture);
    QVERIFY(CapturedFiles().empty());
    QVERIFY(Window().isEnabled());
  }

  // "Open" without a file manager to start says so, and where the pictures are.
  void OpenWithoutAFileManagerSaysSo() {
    fileManager_ = false;
    test::LoadCardAndOpenRow(Window(), card_, 1);
    QStringList failure;
    test::WhenBoxOpens(
        [&](CMsgBoxDlg& box) {
          failure = {box.Text1()->Text(), box.Text2()->Text()};
          test::ClickBoxButton(box, CMsgBoxDlg::kIdOk);
        },
        10000, [](CMsgBoxDlg& box) { return box.Text1()->Text() != "Capturing is complete."; });
    const QStringList lines = CaptureAnswering(CMsgBoxDlg::kIdYes);
    QCOMPARE(lines.value(0), QString("Capturing is complete."));
    QCOMPARE(opened_.size(), std::size_t{1});
    QTRY_COMPARE(failure, QStringList({"No file manager could be opened.", ShownFolder()}));
    QTRY_VERIFY(Window().isEnabled());
  }

  void AnUnwritableFolderIsReportedNotClaimed() {
    std::filesystem::create_directories(CaptureFolder().parent_path());
    std::ofstream(CaptureFolder()) << "a file where the folder should be";
    test::LoadCardAndOpenRow(Window(), card_, 0);
    const QStringList lines = CaptureAnswering(CMsgBoxDlg::kIdOk);
    std::filesystem::remove(CaptureFolder());
    QCOMPARE(lines.value(0), QString("The pictures could not be saved."));
    QVERIFY(!lines.value(1).isEmpty());
    QVERIFY(opened_.empty());
    QCOMPARE(Window().Controller().Mode(), UiPlaying);
    QVERIFY(Window().isEnabled());
  }

  void AFullDiskKeepsTheFrontAndSaysTheRearFailed() {
    test::LoadCardAndOpenRow(Window(), card_, 0);
    test::ClickControl(Window(), kPause);
    QVERIFY(Window().MainPlayer().WaitUntilSettled(3000));
    QImage front;
    QVERIFY(Window().MainPlayer().GetCurrentImage(0, front));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    front.save(&buffer, "JPEG");
    QStringList lines;
    {
      test::FullDisk full(static_cast<std::size_t>(jpeg.size()) + 100);  // room for the front picture only
      lines = CaptureAnswering(CMsgBoxDlg::kIdYes);
    }
    QCOMPARE(lines.value(0), QString("The rear picture could not be saved."));
    const auto files = CapturedFiles();
    QCOMPARE(files.size(), std::size_t{1});
    QVERIFY(PathToQString(files[0].filename()).endsWith("_front.jpg"));
    QCOMPARE(opened_.size(), std::size_t{1});  // the front picture is there to be seen
    QCOMPARE(Window().Controller().Mode(), UiPaused);
  }
};

}  // namespace vizo

QTEST_MAIN(vizo::CaptureTest)
#include "CaptureTest.moc"
