// A card whose camera writes the front and rear pictures into files of their own, as the user
// sees it: the pair plays as one recording, both pictures on the screen show the same second
// after a pause and a seek, capture saves both pictures, and the card's time offset moves the
// list's row and the title.

#include <QDir>
#include <QListWidget>
#include <QTest>
#include <cmath>

#include "MsgBoxAnswerer.h"
#include "ViewerOnCard.h"
#include "app/CardTimeOffset.h"
#include "platform/AppPaths.h"
#include "player/OrvVideoView.h"
#include "skin/SkinImages.h"
#include "skin/SkinStatic.h"
#include "support/RunProgram.h"
#include "support/ScreenPixels.h"

namespace vizo {

using namespace mainwnd;

namespace {

// Each second of the picture has a grey level of its own: luma 16 + 24 × the second.
constexpr int kLumaStep = 24;

bool WriteSecondsVideo(const std::filesystem::path& file, const char* size) {
  const std::string picture = std::string("nullsrc=s=") + size + ":r=15:d=8,format=yuv420p,geq=lum='16+" +
                              std::to_string(kLumaStep) + "*floor(T)':cb=128:cr=128";
  return test::RunProgram({"ffmpeg", "-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i", picture, "-c:v", "libx264",
                           "-g", "15", "-pix_fmt", "yuv420p", file.string()})
             .exitCode == 0;
}

// The second a view shows on the screen, read from the grey of its middle; -1 when the middle
// is not a plain grey.
int SecondOnScreen(QWidget* view) {
  const QImage screen = test::ScreenPixels(view);
  if (screen.isNull()) return -1;
  const QColor c = screen.pixelColor(screen.width() / 2, screen.height() / 2);
  if (std::abs(c.red() - c.green()) > 12 || std::abs(c.red() - c.blue()) > 12) return -1;
  // Limited-range luma shown full range: 24 luma steps are 24 × 255 / 219 grey levels.
  return static_cast<int>(std::lround(c.green() / (kLumaStep * 255.0 / 219.0)));
}

}  // namespace

class TwoFileScreenTest : public QObject {
  Q_OBJECT

 private:
  test::ViewerOnCard viewer_;
  test::MsgBoxAnswerer boxes_;

  CVizoViewerDlg& Window() { return viewer_.Window(); }
  CPlaybackController& Controller() { return Window().Controller(); }
  std::string CardFolder() const { return viewer_.Card().string() + "/"; }

  // A click on the seek bar at the second, through the X server.
  void ClickSeekBar(int second) {
    const double fraction = (second + 0.5) / (Controller().Duration() > 0 ? Controller().Duration() : 1);
    const QPoint local(90 + static_cast<int>(720 * fraction), 497 + 7);
    QVERIFY(test::ScreenClick(Window().mapToGlobal(local)));
  }

 private slots:
  void initTestCase() {
    InitSkinResources();
    viewer_.MakeCard({});
    const std::filesystem::path movie = viewer_.Card() / "DCIM" / "Movie";
    std::filesystem::create_directories(movie);
    QVERIFY(WriteSecondsVideo(movie / "2024_0501_130000_0001F.MP4", "320x180"));
    QVERIFY(WriteSecondsVideo(movie / "2024_0501_130000_0002R.MP4", "160x120"));
  }
  void init() { viewer_.Open(); }
  void cleanup() {
    boxes_.Stop();
    viewer_.Close();
  }

  void BothPicturesShowTheSameSecondAfterPauseAndSeek() {
    viewer_.PlayRow(0);
    QCOMPARE(Window().MainPlayer().VideoStreamCount(), 2);
    COrvVideoView* front = Window().FrontView();
    COrvVideoView* rear = Window().RearWindow()->View();
    QVERIFY(rear && rear->isVisible());
    viewer_.Click(kPause);
    QCOMPARE(Controller().Mode(), UiPaused);
    for (const int second : {5, 2, 6}) {
      ClickSeekBar(second);
      QTRY_COMPARE(Controller().CurrentSecond(), second);
      QTRY_COMPARE(SecondOnScreen(front), second);
      QTRY_COMPARE(SecondOnScreen(rear), second);
    }
    test::SaveScreenshot(test::ScreenPixels(&Window()), "two-file-paused.png");
  }

  void CaptureSavesBothPictures() {
    viewer_.PlayRow(0);
    viewer_.Click(kPause);
    boxes_.Answer(CMsgBoxDlg::kIdOk);
    viewer_.Click(kCapture);
    QTRY_VERIFY(!boxes_.seen.empty());
    const QStringList files = QDir(PathToQString(CaptureFolder())).entryList({"*.jpg"}, QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 2);
    QVERIFY(files[0].endsWith("_front.jpg"));
    QVERIFY(files[1].endsWith("_rear.jpg"));
    QCOMPARE(QImage(PathToQString(CaptureFolder()) + "/" + files[0]).size(), QSize(320, 180));
    QCOMPARE(QImage(PathToQString(CaptureFolder()) + "/" + files[1]).size(), QSize(160, 120));
  }

  void AStoredTimeOffsetMovesTheRowAndTheTitle() {
    QVERIFY(SaveCardTimeOffset(viewer_.SettingsFile(), CardFolder(), -90 * 60));
    viewer_.PlayRow(0);
    CIconListBox* list = Window().ListPanel()->VisibleList();
    QVERIFY(list->item(0));
    QVERIFY2(list->item(0)->text().contains("2024.05.01 - 11h30m00s"), qPrintable(list->item(0)->text()));
    const QString title = Window().Face().Text(kTitle)->Text();
    QCOMPARE(title, QStringLiteral("2024_0501_130000_0001F.MP4 (2024-05-01 11:30:00)"));
    QVERIFY(SaveCardTimeOffset(viewer_.SettingsFile(), CardFolder(), 0));
  }
};

}  // namespace vizo

QTEST_MAIN(vizo::TwoFileScreenTest)
#include "TwoFileScreenTest.moc"
