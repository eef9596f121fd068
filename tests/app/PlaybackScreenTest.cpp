// Playback as a user sees it on the screen: the mirror switched while paused, the report of one
// second, and the window going on (ticking, painting) while a recording's sensor track and store
// are still being read.

#include <QFile>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include "ViewerOnCard.h"
#include "player/OrvVideoView.h"
#include "skin/SkinImages.h"
#include "skin/SkinStatic.h"
#include "store/CppSQLite3DB.h"

namespace vizo {

using namespace mainwnd;

class PlaybackScreenTest : public QObject {
  Q_OBJECT

 private:
  test::ViewerOnCard viewer_;

  CVizoViewerDlg& Window() { return viewer_.Window(); }
  CPlaybackController& Controller() { return Window().Controller(); }

  // What the X server shows of a widget.
  static QImage OnScreen(QWidget* widget) {
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    return widget->screen()->grabWindow(0, at.x(), at.y(), widget->width(), widget->height()).toImage();
  }
  // The colour bars' first column (75 % white) and last one (75 % blue), a third of the way
  // down, near the picture's left edge.
  static QColor LeftBar(QWidget* view) {
    const QImage screen = OnScreen(view);
    return screen.pixelColor(screen.width() / 28, screen.height() / 3);
  }
  static bool Grey(const QColor& c) { return c.red() > 150 && c.blue() > 150 && std::abs(c.red() - c.blue()) < 40; }
  static bool Blue(const QColor& c) { return c.blue() > 150 && c.red() < 80 && c.green() < 80; }
  static void Shoot(QWidget* widget, const char* name) {
    if (qEnvironmentVariableIsSet("VIZO_SCREENSHOTS"))
      OnScreen(widget).save(qEnvironmentVariable("VIZO_SCREENSHOTS") + "/" + name);
  }

 private slots:
  void initTestCase() {
    InitSkinResources();
    // The speed climbs 10 km/h a second, so every second of the drive has a speed of its own.
    viewer_.MakeCard({{"20240501_130000_IF.mp4",
                       {"-d", "8", "-v", "320x180@15", "-a", "none", "--pattern", "smptebars", "--speed-from", "20",
                        "--speed-to", "100"}}});
  }
  void init() { viewer_.Open(); }
  void cleanup() { viewer_.Close(); }

  // Key 1 while paused flips the picture on the screen at once, without playing on.
  void MirrorWhilePausedFlipsThePictureAtOnce() {
    viewer_.PlayRow(0);
    QTRY_VERIFY(!Controller().Loading());
    viewer_.Click(kPause);
    QCOMPARE(Controller().Mode(), UiPaused);
    COrvVideoView* front = Window().FrontView();
    QTRY_VERIFY2(Grey(LeftBar(front)), qPrintable(LeftBar(front).name()));
    const int second = Controller().CurrentSecond();
    QTest::keyClick(&Window(), Qt::Key_1);
    QVERIFY(Controller().Mirror(1));
    QTRY_VERIFY2(Blue(LeftBar(front)), qPrintable(LeftBar(front).name()));
    Shoot(&Window(), "mirror-while-paused.png");
    QCOMPARE(Controller().Mode(), UiPaused);
    QCOMPARE(Controller().CurrentSecond(), second);
    QTest::keyClick(&Window(), Qt::Key_1);  // and back
    QTRY_VERIFY2(Grey(LeftBar(front)), qPrintable(LeftBar(front).name()));
  }

  // The report is of one second: its title, its frame and its values are those of the second
  // shown when print was pressed.
  void TheReportIsOfTheSecondShown() {
    viewer_.PlayRow(0);
    CSkinStatic* time = Window().Face().Text(kPlayTime);
    QTRY_VERIFY(time->Text().startsWith(QStringLiteral("00:02")));
    QTest::qWait(600);  // on into the next second, before the tick shows it
    viewer_.Click(kPrint);
    const std::filesystem::path page = viewer_.TempFolder() / "_report.html";
    QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(page), 10000);
    QFile file(PathToQString(page));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();  // UTF-16 with its byte order mark
    const QString html = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    const QRegularExpressionMatch title = QRegularExpression(QStringLiteral(R"(\((\d\d):(\d\d)\))")).match(html);
    const QRegularExpressionMatch speed = QRegularExpression(QStringLiteral(R"(<td>(\d+) km/h</td>)")).match(html);
    QVERIFY2(title.hasMatch() && speed.hasMatch(), qPrintable(html));
    const int second = title.captured(1).toInt() * 60 + title.captured(2).toInt();
    const SecondSnapshot& shown = Controller().Snapshot();
    QCOMPARE(second, shown.second);
    QCOMPARE(speed.captured(1).toInt(), Controller().Track().SampleAt(second).speed);
    QCOMPARE(speed.captured(1).toInt(), shown.sample.speed);
    QCOMPARE(time->Text(), QString::fromStdString(shown.timeText));
    const std::optional<std::int64_t> frameMs = Window().MainPlayer().Graph()->CurrentFrameMs(0);
    QVERIFY(frameMs);
    QCOMPARE(static_cast<int>(*frameMs / 1000), second);
  }

  // Another program holds the recording's store, so reading it waits; meanwhile the video
  // plays, the time ticks on and the window paints. Once the store is free the data arrives.
  void WindowGoesOnWhileTheDataIsRead() {
    Window().SetFolderChooser([this](const QString&) { return PathToQString(viewer_.Card()); });
    viewer_.Click(kCardFolder);
    QTRY_COMPARE(Controller().Mode(), UiCardReady);
    CppSQLite3DB holder;
    holder.open(viewer_.StoreFile());
    holder.execQuery(u"BEGIN EXCLUSIVE");
    CIconListBox* list = Window().ListPanel()->VisibleList();
    const QPoint row = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    QTRY_COMPARE(Controller().Mode(), UiPlaying);
    QVERIFY(Controller().Loading());
    CSkinStatic* time = Window().Face().Text(kPlayTime);
    // A loaded machine may take longer than the default wait to play two seconds; the store's own
    // lock wait (10 s) bounds how long the data can be held back.
    QTRY_VERIFY_WITH_TIMEOUT(time->Text().startsWith(QStringLiteral("00:02")), 8000);
    QVERIFY(Controller().Loading());  // still waiting for the store, and the window ticked on
    Shoot(&Window(), "playing-while-loading.png");
    QVERIFY(!Window().GetDlgItem(kMemo)->isEnabled());
    holder.execQuery(u"ROLLBACK");
    QTRY_VERIFY(!Controller().Loading());
    QVERIFY(Window().GetDlgItem(kMemo)->isEnabled());
    QCOMPARE(Controller().Mode(), UiPlaying);
  }
};

}  // namespace vizo

QTEST_MAIN(vizo::PlaybackScreenTest)
#include "PlaybackScreenTest.moc"
