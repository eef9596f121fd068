#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <cstdlib>

#include "ScreenPicture.h"
#include "TestRecordings.h"
#include "platform/ControlId.h"
#include "platform/WndBase.h"
#include "player/MediaPlayer.h"
#include "player/OrvVideoView.h"
#include "support/TempDir.h"

namespace vizo {

namespace {
// The window holding the views, at its size on the screen.
bool ShowWindow(QWidget& window, QSize size) {
  window.resize(size);
  window.show();
  return QTest::qWaitForWindowExposed(&window);
}
}  // namespace

class OrvVideoViewTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config_.path().string())); }

  // Two views side by side playing a two-camera recording: each shows its own camera at the
  // picture's own aspect, as large as fits, between black bars (read back from the screen).
  void ShowsEachCameraAtItsAspect() {
    QWidget window;
    window.setStyleSheet("background: rgb(51,51,51)");
    COrvVideoView front("Video window 1", &window);
    COrvVideoView rear("Video window 2", &window);
    front.setGeometry(0, 0, 320, 120);   // 4:3 front (160x120) in a wide view: bars left and right
    rear.setGeometry(330, 0, 100, 150);  // 3:2 rear (96x64) in a tall view: bars above and below
    QVERIFY(ShowWindow(window, QSize(440, 160)));
    QCOMPARE(front.FrameSize(), QSize(320, 120));

    CMediaPlayer player;
    player.SetSilent(true);
    player.AttachWindows(&front, &rear);
    QVERIFY(player.Open(test::TestRecordings::Shared().TwoCamerasAac()));
    QVERIFY(player.Play());
    QTRY_VERIFY_WITH_TIMEOUT(!front.CurrentFrame().isNull() && !rear.CurrentFrame().isNull(), 5000);
    QCOMPARE(front.CurrentFrame().size(), QSize(160, 120));
    QCOMPARE(rear.CurrentFrame().size(), QSize(100, 66));
    QVERIFY(player.Pause());

    const auto pictureOf = [](COrvVideoView& view) {
      return test::PictureExtent(test::ScreenPixels(&view), view.rect());
    };
    QTRY_COMPARE(pictureOf(front), QRect(80, 0, 160, 120));
    QTRY_COMPARE(pictureOf(rear), QRect(0, 42, 100, 66));
    test::ScreenPixels(&window).save(QString::fromStdString((config_.path() / "views.png").string()));
    if (qEnvironmentVariableIsSet("VIZO_SCREENSHOTS"))
      test::ScreenPixels(&window).save(qEnvironmentVariable("VIZO_SCREENSHOTS") + "/video-views.png");
    QVERIFY(front.CurrentFrame().scaled(100, 66) != rear.CurrentFrame());

    // Resizing changes the room frames are made in.
    rear.resize(60, 40);
    QCOMPARE(rear.FrameSize(), QSize(60, 40));
    player.Close();
  }

  // Pixels that are not square (a 144x108 picture meant as 16:9): the view shows it at 16:9, and
  // the grabbed frame that capture and the report save is 192x108, not squeezed.
  void NonSquarePixelsKeepTheirShape() {
    const std::string wide = test::TestRecordings::Shared().Make(
        "anamorphic43.mp4", {"-d", "1", "-v", "144x108@15", "-a", "none", "--no-records", "--sar", "4:3"});
    QWidget window;
    COrvVideoView view("Video window 2", &window);
    view.setGeometry(0, 0, 220, 165);
    QVERIFY(ShowWindow(window, QSize(220, 165)));
    CMediaPlayer player;
    player.SetSilent(true);
    player.AttachWindows(&view, nullptr);
    QVERIFY(player.Open(wide));
    QTRY_VERIFY_WITH_TIMEOUT(!view.CurrentFrame().isNull(), 5000);
    QCOMPARE(view.CurrentFrame().size(), QSize(220, 123));
    QTRY_COMPARE(test::PictureExtent(test::ScreenPixels(&view), view.rect()), QRect(0, 21, 220, 123));
    QImage grabbed;
    QVERIFY(player.GetCurrentImage(0, grabbed));
    QCOMPARE(grabbed.size(), QSize(192, 108));
    player.Close();
  }

  // What the screen shows is the frame converted at the view's size, brightness and mirror
  // included, whether the whole view is painted again (the frame is converted right into the
  // window's picture) or only the part a closed cover uncovers (a converted frame is drawn).
  void ScreenShowsTheConvertedFrame() {
    QWidget window;
    COrvVideoView view("Video window 1", &window);
    view.setGeometry(10, 10, 240, 150);  // the 4:3 front at 200x150, bars left and right
    QWidget cover(&window);
    cover.setGeometry(60, 40, 90, 70);
    cover.setStyleSheet("background: white");
    cover.hide();
    QVERIFY(ShowWindow(window, QSize(260, 170)));
    CMediaPlayer player;
    player.SetSilent(true);
    player.AttachWindows(&view, nullptr);
    QVERIFY(player.Open(test::TestRecordings::Shared().TwoCamerasAac()));
    QVERIFY(player.Play());
    QTRY_VERIFY_WITH_TIMEOUT(!view.CurrentFrame().isNull(), 5000);
    QVERIFY(player.Pause());
    const QRect picture(20, 0, 200, 150);
    const auto shown = [&] { return test::ScreenPixels(&view).copy(picture).convertToFormat(QImage::Format_RGB32); };
    const auto showsFrame = [&] {
      const QImage frame = view.CurrentFrame();
      return frame.size() == picture.size() && test::ShareDiffering(shown(), frame, 6) < 0.001;
    };
    QTRY_VERIFY(showsFrame());
    const QImage plain = shown();

    for (const bool effects : {true, false}) {
      player.SetBrightness(1, effects ? 60 : 0);
      player.Graph()->SetMirror(1, effects);
      player.Graph()->RepaintWindows();
      QTRY_VERIFY(showsFrame());
      const double change = test::ShareDiffering(shown(), plain, 6);
      QVERIFY(effects ? change > 0.5 : change < 0.001);

      cover.show();
      QTRY_COMPARE(test::PixelsNear(test::ScreenPixels(&cover), Qt::white), 90 * 70);
      cover.hide();
      QTRY_VERIFY(showsFrame());
    }
    player.Close();
  }

  // A playing graph moves to other views (as full screen and the enlarged rear window need):
  // the new views get frames at their own sizes, the old ones get no more.
  void LiveGraphMovesToOtherViews() {
    QWidget window;
    COrvVideoView front("Video window 1", &window), rear("Video window 2", &window);
    COrvVideoView bigFront("Video window 1", &window), bigRear("Video window 2", &window);
    front.setGeometry(0, 0, 80, 60);
    rear.setGeometry(90, 0, 40, 30);
    bigFront.setGeometry(0, 70, 200, 120);
    bigRear.setGeometry(210, 70, 160, 90);
    QVERIFY(ShowWindow(window, QSize(380, 200)));

    CMediaPlayer player;
    player.SetSilent(true);
    player.AttachWindows(&front, &rear);
    QVERIFY(player.Open(test::TestRecordings::Shared().TwoCamerasAac()));
    QVERIFY(player.Play());
    QTRY_VERIFY_WITH_TIMEOUT(!front.CurrentFrame().isNull() && !rear.CurrentFrame().isNull(), 5000);

    player.AttachWindows(&bigFront, &bigRear);
    front.ClearFrame();
    rear.ClearFrame();
    QTRY_VERIFY_WITH_TIMEOUT(!bigFront.CurrentFrame().isNull() && !bigRear.CurrentFrame().isNull(), 5000);
    // A frame already on its way when the views changed may still come at the old size; the next
    // ones are made for the new views, 4:3 and 3:2 pictures at their shapes.
    QTRY_COMPARE_WITH_TIMEOUT(bigFront.CurrentFrame().size(), QSize(160, 120), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(bigRear.CurrentFrame().size(), QSize(135, 90), 5000);
    QTest::qWait(200);
    QVERIFY(front.CurrentFrame().isNull());
    QVERIFY(rear.CurrentFrame().isNull());
    QCOMPARE(player.State(), int(CMediaGraph::Running));
    player.Close();
  }

  // The full-screen dialog keeps its rear view hidden: it costs no conversions until it is
  // shown, and a repaint of the graph then brings the paused picture at the view's size.
  void HiddenViewGetsItsPictureWhenShown() {
    QWidget window;
    COrvVideoView front("Video window 1", &window);
    COrvVideoView rear("Video window 2", &window);
    front.setGeometry(0, 0, 160, 90);
    rear.setGeometry(0, 0, 160, 90);
    rear.hide();
    QVERIFY(ShowWindow(window, QSize(160, 90)));
    QCOMPARE(rear.FrameSize(), QSize());

    CMediaPlayer player;
    player.SetSilent(true);
    player.AttachWindows(&front, &rear);
    QVERIFY(player.Open(test::TestRecordings::Shared().TwoCamerasAac()));
    player.Graph()->Play();
    QTRY_VERIFY_WITH_TIMEOUT(!front.CurrentFrame().isNull(), 5000);
    QTest::qWait(200);
    player.Graph()->Pause();
    QVERIFY(rear.CurrentFrame().isNull());

    front.hide();
    rear.show();
    rear.resize(120, 80);
    player.Graph()->RepaintWindows();
    QCOMPARE(rear.CurrentFrame().size(), QSize(120, 80));
    player.Close();
  }

  void TakesFocusOnDoubleClick() {
    QWidget window;
    COrvVideoView view("Video window 1", &window);
    view.setGeometry(0, 0, 100, 80);
    QVERIFY(ShowWindow(window, QSize(120, 100)));
    window.activateWindow();
    QVERIFY(!view.hasFocus());
    QTest::mouseClick(&view, Qt::LeftButton);
    QVERIFY(!view.hasFocus());
    QTest::mouseDClick(&view, Qt::LeftButton);
    QTRY_VERIFY(view.hasFocus());
    QCOMPARE(view.windowTitle(), QString("Video window 1"));
  }

  // The main window finds its views by control id like any other control.
  void IsFoundByItsControlId() {
    CWndBase window(nullptr, CWndBase::Kind::TopLevel);
    COrvVideoView view("Video window 1", &window);
    QCOMPARE(ControlId(&view), 0xFFFF);
    QCOMPARE(window.GetDlgItem(0xFFFF), &view);
  }

  void PaintsBlackWithoutAFrame() {
    QWidget window;
    COrvVideoView view("Video window 2", &window);
    view.setGeometry(0, 0, 50, 40);
    QVERIFY(ShowWindow(window, QSize(50, 40)));
    QImage white(50, 40, QImage::Format_RGB32);
    white.fill(Qt::white);
    view.PresentFrame(white);
    QTRY_COMPARE(test::PixelsNear(test::ScreenPixels(&view), Qt::white), 50 * 40);
    view.ClearFrame();
    QTRY_COMPARE(test::PixelsNear(test::ScreenPixels(&view), Qt::black), 50 * 40);
  }

 private:
  test::TempDir config_;
};

}  // namespace vizo

QTEST_MAIN(vizo::OrvVideoViewTest)
#include "OrvVideoViewTest.moc"
