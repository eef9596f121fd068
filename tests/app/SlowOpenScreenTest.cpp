// A recording whose first frame takes long to come (a very large picture): while the player
// opens it the window goes on painting, and a close from the window manager is taken once
// the open has returned. What the screen shows is read back from the X server.

#include <QTest>
#include <QTimer>

#include "ViewerOnCard.h"
#include "skin/SkinImages.h"
#include "skin/SkinStatic.h"
#include "support/ScreenPixels.h"

namespace vizo {

using namespace mainwnd;

class SlowOpenScreenTest : public QObject {
  Q_OBJECT

 private:
  test::ViewerOnCard viewer_;

  CVizoViewerDlg& Window() { return viewer_.Window(); }
  CPlaybackController& Controller() { return Window().Controller(); }

 private slots:
  void initTestCase() {
    InitSkinResources();
    viewer_.MakeCard({{"20240501_140000_IF.mp4", {"-d", "2", "-v", "8192x4320@1", "-a", "none"}}});
  }
  void cleanup() { viewer_.Close(); }

  void WindowPaintsAndTakesACloseWhileABigRecordingOpens() {
    viewer_.Open();
    Window().SetFolderChooser([this](const QString&) { return PathToQString(viewer_.Card()); });
    viewer_.Click(kCardFolder);
    QTRY_COMPARE(Controller().Mode(), UiCardReady);
    int questions = 0;
    bool askedDuringOpen = false;
    Window().SetCloseQuestion([&] {
      ++questions;
      askedDuringOpen = Controller().Opening();
      return true;
    });

    // Steps taken by a timer, which runs only while the window's thread is free: a new time
    // text, that text on the screen, the window manager's close, each while the open goes on.
    enum Step { Waiting, TextSet, TextShown, CloseSent } step = Waiting;
    CSkinStatic* time = Window().Face().Text(kPlayTime);
    QImage before;
    QTimer probe;
    probe.setInterval(5);
    connect(&probe, &QTimer::timeout, [&] {
      if (!Controller().Opening()) return;
      if (step == Waiting) {
        before = test::ScreenPixels(time);
        Window().SetTimeText("88:88 / 88:88");
        step = TextSet;
      } else if (step == TextSet && test::ShareDiffering(test::ScreenPixels(time), before) > 0.02) {
        test::SaveScreenshot(test::ScreenPixels(&Window()), "painting-while-opening.png");
        step = TextShown;
      } else if (step == TextShown && test::CloseAsWindowManager(&Window())) {
        step = CloseSent;
      }
    });
    probe.start();

    CIconListBox* list = Window().ListPanel()->VisibleList();
    const QPoint row = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    QTRY_COMPARE_WITH_TIMEOUT(step, CloseSent, 20000);
    // The close waited for the open, then asked the close button's question and ended the
    // program the usual way: settings saved, players closed.
    QTRY_VERIFY_WITH_TIMEOUT(!Window().isVisible(), 20000);
    QCOMPARE(questions, 1);
    QVERIFY(!askedDuringOpen);
    QVERIFY(std::filesystem::exists(viewer_.SettingsFile()));
    QVERIFY(!Window().MainPlayer().HasGraphManager());
  }
};

}  // namespace vizo

QTEST_MAIN(vizo::SlowOpenScreenTest)
#include "SlowOpenScreenTest.moc"
