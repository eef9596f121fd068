// The main window as a user meets it, in a real window: a card loaded through the folder
// button, a row opened with a double click, the transport buttons, the keys, full screen, the
// end of a file, and the close button.

#include <QApplication>
#include <QListWidget>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "TestRecordings.h"
#include "app/TempFiles.h"
#include "app/VizoViewerDlg.h"
#include "catalogue/RecListDlg.h"
#include "platform/QtText.h"
#include "player/FullScreenDlg.h"
#include "player/OrvVideoView.h"
#include "player/Video2Dlg.h"
#include "skin/IconListBox.h"
#include "skin/MsgBoxDlg.h"
#include "skin/MySliderCtrl.h"
#include "skin/SkinImages.h"
#include "skin/SkinStatic.h"
#include "support/RunProgram.h"
#include "support/ScreenPixels.h"
#include "support/TempDir.h"

namespace vizo {

using namespace mainwnd;

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  test::TempDir home_;
  std::filesystem::path card_;
  // Declared after home_ and so destroyed before it; the window goes while the paths it was given
  // are still there.
  std::unique_ptr<CVizoViewerDlg> window_;

  std::filesystem::path SettingsFile() const { return home_.path() / "vizoviewer.ini"; }
  std::filesystem::path TempFolder() const { return home_.path() / "temp"; }

  // Recordings of 4, 3 and 3 seconds; the first has two cameras, the others one.
  void MakeCard() {
    // The names lie one minute apart, which fixes the order: rows 0, 1 and 2 are 12:00, 12:01 and
    // 12:02. Row 0 is the one with a rear camera.
    card_ = home_.path() / "card";
    auto& rec = test::TestRecordings::Shared();
    const std::string two = rec.Make("main_two.mp4", {"-d", "4", "-v", "320x180@15", "96x64@15", "-a", "aac"});
    const std::string one = rec.Make("main_one.mp4", {"-d", "3", "-v", "320x180@15", "-a", "none"});
    std::filesystem::create_directories(card_ / "DCIM");
    std::filesystem::copy_file(two, card_ / "DCIM" / "20240501_120000_IF.mp4");
    std::filesystem::copy_file(one, card_ / "DCIM" / "20240501_120100_IF.mp4");
    std::filesystem::copy_file(one, card_ / "DCIM" / "20240501_120200_IF.mp4");
  }

  CVizoViewerDlg& Window() { return *window_; }
  QWidget* Control(int id) { return Window().GetDlgItem(id); }
  void Click(int id) {
    QWidget* control = Control(id);
    QVERIFY(control && control->isVisible() && control->isEnabled());
    QTest::mouseClick(control, Qt::LeftButton);
  }
  QString TimeText() { return Window().Face().Text(kPlayTime)->Text(); }
  CIconListBox* List() { return Window().ListPanel()->VisibleList(); }
  void DoubleClickRow(int row) {
    QListWidgetItem* item = List()->item(row);
    QVERIFY(item);
    const QPoint at = List()->visualItemRect(item).center();
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, at);
  }
  void LoadCardWithTheFolderButton() {
    Window().SetFolderChooser([this](const QString&) { return PathToQString(card_); });
    Click(kCardFolder);
    QTRY_COMPARE(Window().Controller().Mode(), UiCardReady);
    QCOMPARE(List()->count(), 3);
  }
  // The program as started from a menu, with a runtime and a configuration folder of its own
  // (named by suffix) below the test's home.
  QProcessEnvironment ProgramEnvironment(const std::string& suffix) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const std::filesystem::path runtime = home_.path() / ("runtime" + suffix);
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    env.insert("XDG_RUNTIME_DIR", PathToQString(runtime));
    env.insert("XDG_CONFIG_HOME", PathToQString(home_.path() / ("config" + suffix)));
    env.insert("HOME", PathToQString(home_.path()));
    return env;
  }
  // Starts the program on the card and waits for it to take its instance lock.
  void StartOnCard(QProcess& viewer, const QString& program, const std::string& suffix) {
    viewer.setProcessEnvironment(ProgramEnvironment(suffix));
    viewer.start(program, {QStringLiteral("--card"), PathToQString(card_)});
    QVERIFY(viewer.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(
        std::filesystem::exists(home_.path() / ("runtime" + suffix) / "vizoviewer" / "instance.lock"), 5000);
  }
  static QStringList VisibleWindows(const char* name) {
    const std::string ids = test::RunProgram({"xdotool", "search", "--onlyvisible", "--name", name}).out;
    return QString::fromStdString(ids).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  // Where the X server shows a window, from xdotool; empty when it does not know the window.
  static QRect WindowGeometry(const QString& id) {
    const std::string shell = test::RunProgram({"xdotool", "getwindowgeometry", "--shell", id.toStdString()}).out;
    QRect rect;
    for (const QString& line : QString::fromStdString(shell).split(QLatin1Char('\n'))) {
      const QString value = line.section(QLatin1Char('='), 1);
      if (line.startsWith("X=")) rect.moveLeft(value.toInt());
      if (line.startsWith("Y=")) rect.moveTop(value.toInt());
      if (line.startsWith("WIDTH=")) rect.setWidth(value.toInt());
      if (line.startsWith("HEIGHT=")) rect.setHeight(value.toInt());
    }
    return rect;
  }

  // The screen over the main window, the rear window on it included.
  void Shoot(const char* name) { test::SaveScreenshot(test::ScreenPixels(&Window()), QLatin1String(name)); }

 private slots:
  void initTestCase() {
    InitSkinResources();
    MakeCard();
  }

  void init() {
    std::filesystem::create_directories(TempFolder());
    // Written afresh for each test, because closing the window with yes removes them; without them
    // the removal check would pass on an empty folder.
    for (const char* name : kMapTempFiles) std::ofstream(TempFolder() / name) << "x";
    CVizoViewerDlg::Options options;
    options.settingsFile = SettingsFile();
    options.tempFolder = TempFolder();
    window_ = std::make_unique<CVizoViewerDlg>(options);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  // Runs after a failed test too, so the next init does not start beside an old window.
  void cleanup() { window_.reset(); }

  void StartsWithoutACard() {
    QCOMPARE(Window().Controller().Mode(), UiNoCard);
    QVERIFY(!Window().ListPanel()->isVisible());
    QVERIFY(!Control(kCapture)->isEnabled());
    QVERIFY(!Control(kFullScreen)->isEnabled());
    // Escape and Enter never close the main window.
    QTest::keyClick(&Window(), Qt::Key_Escape);
    QTest::keyClick(&Window(), Qt::Key_Return);
    QVERIFY(Window().isVisible());
    Shoot("main-no-card.png");
  }

  void PlaysARecordingWithBothCameras() {
    LoadCardWithTheFolderButton();
    DoubleClickRow(0);
    QTRY_COMPARE(Window().Controller().Mode(), UiPlaying);
    QTRY_VERIFY_WITH_TIMEOUT(!Window().FrontView()->CurrentFrame().isNull(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(Window().RearWindow()->isVisible(), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(!Window().RearWindow()->View()->CurrentFrame().isNull(), 5000);
    QCOMPARE(Window().Face().Text(kTitle)->Text(), QString("20240501_120000_IF.mp4"));
    QCOMPARE(Window().Controller().Duration(), 4);
    QTRY_COMPARE_WITH_TIMEOUT(TimeText(), QString("00:01 / 00:04"), 3000);
    QVERIFY(Window().Face().Slider(kSeek)->GetPos() > 0);
    Shoot("main-playing.png");

    // Space pauses, the play button takes the pause button's place.
    QTest::keyClick(&Window(), Qt::Key_Space);
    QCOMPARE(Window().Controller().Mode(), UiPaused);
    QVERIFY(Control(kPlay)->isVisible());
    QVERIFY(!Control(kPause)->isVisible());
    const int paused = Window().Controller().CurrentSecond();
    QTest::qWait(1300);
    QCOMPARE(TimeText(), QString("00:%1 / 00:04").arg(paused, 2, 10, QChar('0')));

    // A step back from second 1 or 2 lands on 0; the play state stays paused.
    Click(kStepBack);
    QCOMPARE(Window().Controller().CurrentSecond(), 0);
    QCOMPARE(TimeText(), QString("00:00 / 00:04"));
    QCOMPARE(Window().Controller().Mode(), UiPaused);

    // Enter: full screen continues from the same place, and Escape comes back.
    Click(kPlay);
    QTest::keyClick(&Window(), Qt::Key_Return);
    QTRY_VERIFY(Window().FullScreen()->isVisible());
    QVERIFY(!Window().FrontView()->isVisible());
    QVERIFY(!Window().RearWindow()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!Window().FullScreen()->FrontView()->CurrentFrame().isNull(), 5000);
    test::SaveScreenshot(test::ScreenPixels(Window().FullScreen()), QStringLiteral("full-screen.png"));
    QTest::keyClick(Window().FullScreen(), Qt::Key_Return);  // the rear camera
    QTRY_VERIFY(Window().FullScreen()->RearView()->isVisible());
    const std::int64_t there = Window().FullScreen()->Player().PositionMs();
    QTest::keyClick(Window().FullScreen(), Qt::Key_Escape);
    QTRY_VERIFY(!Window().FullScreen()->isVisible());
    QVERIFY(Window().FrontView()->isVisible());
    QVERIFY(Window().MainPlayer().PositionMs() >= there - 100);
    QCOMPARE(Window().Controller().Mode(), UiPlaying);
  }

  // The end of a file opens the next row; after the last one the window is back in card ready.
  void RunsThroughTheListToTheEnd() {
    LoadCardWithTheFolderButton();
    // Starting at row 1 leaves two files of 3 seconds to play; each wait of 8 seconds covers one
    // file and the change after it.
    DoubleClickRow(1);
    QTRY_COMPARE(Window().Controller().CurrentEntry(), 1);
    QVERIFY(!Window().RearWindow()->isVisible());  // one camera: no rear window
    QTRY_COMPARE_WITH_TIMEOUT(Window().Controller().CurrentEntry(), 2, 8000);
    QCOMPARE(List()->currentRow(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(Window().Controller().Mode(), UiCardReady, 8000);
    // -1 means no row is selected once the list has run out.
    QCOMPARE(Window().Controller().SelectedPosition(), -1);
    QVERIFY(Window().ListPanel()->isVisible());
  }

  void AMissingFileIsReportedAndNothingHangs() {
    LoadCardWithTheFolderButton();
    // Moved away after the card was loaded, so the row is still listed but its file is gone when
    // it is opened.
    std::filesystem::rename(card_ / "DCIM" / "20240501_120100_IF.mp4", home_.path() / "moved.mp4");
    QString message;
    // Must be set up before the double click: the message box holds DoubleClickRow until it is
    // closed, and the timer fires inside the box's own event loop.
    QTimer::singleShot(300, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<CMsgBoxDlg*>(w); box && box->isVisible()) {
          message = box->Text1()->Text();
          box->reject();
        }
      }
    });
    DoubleClickRow(1);
    // Put back before the checks, because a failed QCOMPARE leaves the test at once and the later
    // tests need the file on the shared card.
    std::filesystem::rename(home_.path() / "moved.mp4", card_ / "DCIM" / "20240501_120100_IF.mp4");
    QCOMPARE(message, QString("The file is not available."));
    QCOMPARE(Window().Controller().Mode(), UiCardReady);
    QVERIFY(Window().ListPanel()->isEnabled());
  }

  void KindButtonsKeepOneKindListed() {
    LoadCardWithTheFolderButton();
    Click(kEventShown);
    Click(kParkingShown);
    QVERIFY(Control(kEventHidden)->isVisible());
    // Events and parking are off by now, so this click would empty the list; it has to change
    // nothing, and the three recordings stay.
    QTest::mouseClick(Control(kNormalShown), Qt::LeftButton);  // the last listed kind stays
    QVERIFY(Control(kNormalShown)->isVisible());
    QCOMPARE(List()->count(), 3);
    Click(kOrderAscending);  // newest first
    QVERIFY(Control(kOrderDescending)->isVisible());
    // The index list holds positions in the card's order, not rows: with the newest first, the
    // front is recording 2, the one from 12:02.
    QCOMPARE(Window().Controller().IndexList().front(), 2);
  }

  void CloseWithYesSavesTheSettingsAndRemovesTheTempFiles() {
    LoadCardWithTheFolderButton();
    Window().Face().Slider(kVolume)->SetPos(73);
    Window().Controller().OnVolumeSlider(73);
    bool asked = false;
    // The first answer is no, and the window must stay. The flag tells a question answered with no
    // from a click that never reached the question.
    Window().SetCloseQuestion([&] {
      asked = true;
      return false;
    });
    Click(kClose);
    QVERIFY(asked);
    QVERIFY(Window().isVisible());
    Window().SetCloseQuestion([] { return true; });
    Click(kClose);
    QTRY_VERIFY(!Window().isVisible());
    QCOMPARE(LoadViewerSettings(SettingsFile()).volume, 73);
    // The files go but their folder stays; the name passed to QVERIFY2 tells which file was left.
    for (const char* name : kMapTempFiles) QVERIFY2(!std::filesystem::exists(TempFolder() / name), name);
    QVERIFY(std::filesystem::exists(TempFolder()));
  }

  void BusyWindowIgnoresTheGuardedButtons() {
    Window().SetBusy(60000);
    bool asked = false;
    Window().SetCloseQuestion([&] {
      asked = true;
      // Answers yes, so if the busy window did ask, it would also be free to close, and either
      // check below could catch it.
      return true;
    });
    // Sent directly, because Click requires an enabled control, and a busy window may refuse the
    // click in either way.
    QTest::mouseClick(Control(kClose), Qt::LeftButton);
    QVERIFY(!asked);
    QVERIFY(Window().isVisible());
  }

  // As root the embedded browser would end the whole program; the viewer starts without its
  // browser windows instead and says why.
  void AsRootTheViewerStartsWithoutItsBrowser() {
    if (geteuid() != 0) QSKIP("only root is refused by the browser's sandbox");
    QProcess viewer;
    QProcessEnvironment env = ProgramEnvironment("-root");
    for (const char* name : {"VIZO_WEBENGINE_NO_SANDBOX", "QTWEBENGINE_DISABLE_SANDBOX", "QTWEBENGINE_CHROMIUM_FLAGS"})
      env.remove(QString::fromLatin1(name));
    viewer.setProcessEnvironment(env);
    viewer.start(QStringLiteral(VIZOVIEWER), {QStringLiteral("--card"), PathToQString(card_)});
    QVERIFY(viewer.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(home_.path() / "runtime-root" / "vizoviewer" / "instance.lock"),
                             5000);
    QVERIFY(!viewer.waitForFinished(3000));
    QCOMPARE(viewer.state(), QProcess::Running);
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += viewer.readAllStandardError()).contains("the map and the print preview are off"),
                             20000);
    // A user who started it from a menu sees it too: the message box is on the screen.
    QTRY_VERIFY_WITH_TIMEOUT(!VisibleWindows(CMsgBoxDlg::kCaption).isEmpty(), 20000);
    viewer.kill();
    viewer.waitForFinished();
  }

  // The program loads its browser module after the main window shows: the small map comes on
  // the screen with its page drawn, and nothing is said about the browser.
  void TheProgramShowsItsMap() {
    QProcess viewer;
    StartOnCard(viewer, QStringLiteral(VIZOVIEWER), "-map");
    if (QTest::currentTestFailed()) return;
    QStringList maps;
    QTRY_VERIFY_WITH_TIMEOUT(!(maps = VisibleWindows("^Map$")).isEmpty(), 30000);
    // The page is drawn: a window the browser never painted is one colour.
    const auto pageDrawn = [&maps] {
      const QImage shown = test::ScreenPixels(WindowGeometry(maps.first()));
      if (shown.isNull()) return false;
      QImage flat(shown.size(), shown.format());
      flat.fill(shown.pixel(0, 0));
      return test::ShareDiffering(shown, flat) > 0.02;
    };
    QTRY_VERIFY_WITH_TIMEOUT(pageDrawn(), 30000);
    QVERIFY(VisibleWindows(CMsgBoxDlg::kCaption).isEmpty());
    QCOMPARE(viewer.state(), QProcess::Running);
    QVERIFY2(!viewer.readAllStandardError().contains("the map and the print preview are off"), "browser off");
    viewer.kill();
    viewer.waitForFinished();
  }

  // A program without its browser module beside it (nor in ../lib/vizoviewer/modules/) runs without
  // the maps and says why, in the terminal and in the window.
  void WithoutItsBrowserModuleTheProgramRunsAndSaysWhy() {
    const std::filesystem::path alone = home_.path() / "alone" / "bin";
    std::filesystem::create_directories(alone);
    std::filesystem::copy_file(VIZOVIEWER, alone / "vizoviewer", std::filesystem::copy_options::overwrite_existing);
    QProcess viewer;
    StartOnCard(viewer, PathToQString(alone / "vizoviewer"), "-alone");
    if (QTest::currentTestFailed()) return;
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += viewer.readAllStandardError()).contains("the browser module did not load"),
                             20000);
    QVERIFY(said.contains("vizoviewer-browser.so"));
    QTRY_VERIFY_WITH_TIMEOUT(!VisibleWindows(CMsgBoxDlg::kCaption).isEmpty(), 20000);
    QVERIFY(VisibleWindows("^Map$").isEmpty());
    QCOMPARE(viewer.state(), QProcess::Running);
    viewer.kill();
    viewer.waitForFinished();
  }

  // The program itself: --card starts on the card, and a second start ends at once.
  void SecondInstanceEndsAtOnce() {
    QProcess first, second;
    StartOnCard(first, QStringLiteral(VIZOVIEWER), "");
    if (QTest::currentTestFailed()) return;
    second.setProcessEnvironment(first.processEnvironment());
    QTest::qWait(500);
    second.start(QStringLiteral(VIZOVIEWER), {});
    QVERIFY(second.waitForFinished(5000));
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
  }
};

}  // namespace vizo

// Creates the QApplication before the test object, so the members can already rely on it.
QTEST_MAIN(vizo::MainWindowTest)
#include "MainWindowTest.moc"
