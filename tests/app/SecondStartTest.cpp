// Two real starts of the program: the second hands its card (given with --card or as a folder
// argument) to the running viewer, which loads it and comes to the front; a second start
// without a card only brings the running one to the front.

#include <QProcess>
#include <QTest>
#include <QWidget>
#include <filesystem>

#include "TestRecordings.h"
#include "platform/QtText.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace vizo {

class SecondStartTest : public QObject {
  Q_OBJECT

 private:
  test::TempDir home_;
  QProcessEnvironment env_;
  QProcess first_;

  std::filesystem::path Runtime() const { return home_.path() / "runtime"; }
  std::filesystem::path Card(const char* name) const { return home_.path() / name; }
  // The viewer's scan of a card removes its empty folders: the sign that it loaded the card.
  bool Loaded(const char* card) const { return !std::filesystem::exists(Card(card) / "EMPTY"); }

  void MakeCard(const char* name) {
    const std::string made =
        test::TestRecordings::Shared().Make("second_start.mp4", {"-d", "2", "-v", "160x90@10", "-a", "none"});
    std::filesystem::create_directories(Card(name) / "DCIM");
    std::filesystem::create_directories(Card(name) / "EMPTY");
    std::filesystem::copy_file(made, Card(name) / "DCIM" / "20240501_120000_IF.mp4");
  }

  // A later start; returns its exit code once it ended.
  int StartAgain(const QStringList& args, const QString& folder = {}) {
    QProcess second;
    second.setProcessEnvironment(env_);
    if (!folder.isEmpty()) second.setWorkingDirectory(folder);
    second.start(QStringLiteral(VIZOVIEWER), args);
    if (!second.waitForFinished(20000)) return -1;
    return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -2;
  }

  // The name of the window that has the X input focus.
  static QString FocusedWindowName() {
    const auto run = test::RunProgram({"xdotool", "getwindowfocus", "getwindowname"});
    return QString::fromStdString(run.out).trimmed();
  }

 private slots:
  void initTestCase() {
    for (const char* card : {"first", "handed", "relative"}) MakeCard(card);
    std::filesystem::create_directories(Runtime());
    std::filesystem::permissions(Runtime(), std::filesystem::perms::owner_all);
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert("XDG_RUNTIME_DIR", PathToQString(Runtime()));
    env_.insert("XDG_CONFIG_HOME", PathToQString(home_.path() / "config"));
    env_.insert("HOME", PathToQString(home_.path()));
    first_.setProcessEnvironment(env_);
    first_.start(QStringLiteral(VIZOVIEWER), {QStringLiteral("--card"), PathToQString(Card("first"))});
    QVERIFY(first_.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(Loaded("first"), 30000);
  }

  void cleanupTestCase() {
    first_.kill();
    first_.waitForFinished();
  }

  void CardWithTheOptionIsLoadedByTheRunningViewer() {
    QCOMPARE(StartAgain({QStringLiteral("--card"), PathToQString(Card("handed"))}), 0);
    QTRY_VERIFY_WITH_TIMEOUT(Loaded("handed"), 20000);
    QCOMPARE(first_.state(), QProcess::Running);
  }

  // A file manager's "Open with": the folder as the only argument, relative to where it starts.
  void FolderArgumentIsLoadedByTheRunningViewer() {
    QCOMPARE(StartAgain({QStringLiteral("relative")}, PathToQString(home_.path())), 0);
    QTRY_VERIFY_WITH_TIMEOUT(Loaded("relative"), 20000);
  }

  void StartWithoutACardBringsTheViewerToTheFront() {
    QWidget other;
    other.setWindowTitle(QStringLiteral("other window"));
    other.resize(300, 200);
    other.show();
    other.activateWindow();
    QTRY_COMPARE(FocusedWindowName(), QStringLiteral("other window"));
    QCOMPARE(StartAgain({}), 0);
    QTRY_COMPARE_WITH_TIMEOUT(FocusedWindowName(), QStringLiteral("VizoViewer"), 10000);
    QCOMPARE(first_.state(), QProcess::Running);
  }

  // What is not a folder never reaches the running viewer.
  void NotAFolderIsRefused() {
    QCOMPARE(StartAgain({QStringLiteral("--card"), PathToQString(home_.path() / "nowhere")}), 2);
    QCOMPARE(first_.state(), QProcess::Running);
  }
};

}  // namespace vizo

QTEST_MAIN(vizo::SecondStartTest)
#include "SecondStartTest.moc"
