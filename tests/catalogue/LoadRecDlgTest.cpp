/*
 * The loading dialog is run against real folders on disk, with a real list panel and a fake host
 * that receives the table. A scan that finds recordings fills the panel and closes the dialog as
 * accepted; one that finds none leaves it up with a message until the user dismisses it, which
 * counts as rejected. DoModal blocks until the dialog ends, so whatever must be seen during the
 * scan is read by timers set before the call. Tests that need to act between opening and scanning
 * use open(), which returns at once, and then let the event loop run.
 */
#include "LoadRecDlgTest.h"

#include "PanelWindow.h"
#include "RecTables.h"
#include "catalogue/LoadRecDlg.h"
#include "platform/NumText.h"
#include "skin/SkinImages.h"
#include "skin/SkinStatic.h"
#include "skin/xSkinButton.h"
#include "store/CppSQLite3DB.h"
#include "store/StoreSchema.h"
#include "support/TempDir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <thread>

namespace vizo::test {

namespace {

namespace fs = std::filesystem;

SkinContext Context(int language = 1) {
  SkinContext context;
  context.languageIndex = language;
  return context;
}

// Whether a picture control shows exactly the skin picture.
bool Shows(QWidget* control, int picture) {
  // QImage equality also compares the pixel format, so both sides are brought to the same one
  // first. The sizes must match as well.
  return control->grab().toImage().convertToFormat(QImage::Format_RGB32) ==
         LoadSkinImage(picture).convertToFormat(QImage::Format_RGB32);
}

// Ends a dialog that is still up after the time a test allows, so a fault fails the test instead
// of hanging the run.
void Watchdog(CLoadRecDlg& dlg, int ms) {
  // The code -1 is neither Accepted nor Rejected, so a comparison with either fails. With the
  // dialog as context, the timer is dropped if the dialog is destroyed first. It must be set
  // before DoModal, which does not return until the dialog ends.
  QTimer::singleShot(ms, &dlg, [&dlg] { dlg.done(-1); });
}

// Another connection holding a folder's store locked, as another program on the card might:
// a scan then waits on the store until the lock is released.
class LockedStore {
 public:
  explicit LockedStore(const fs::path& store) {
    db_.open(store);
    db_.execQuery(store::kCreateBookmarkTable);
    db_.execQuery(store::kCreateMemoTable);
    // An exclusive transaction takes the lock at once, not at the first write. The tables are
    // created before it, outside the transaction.
    db_.execQuery(u"begin exclusive");
  }
  ~LockedStore() { Release(); }
  void Release() {
    // Release runs twice in the slow scan test, from the thread and again from the destructor. The
    // second call finds the store closed and does nothing.
    if (!db_.isOpen()) return;
    db_.execQuery(store::kCommit);
    db_.close();
  }

 private:
  CppSQLite3DB db_;
};

// Counts the paint events a window gets while the panel is scanning.
class PaintCounter : public QObject {
 public:
  PaintCounter(QWidget* window, const CRecListDlg* panel) : panel_(panel) { window->installEventFilter(this); }
  int whileLoading = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && panel_->IsLoading()) ++whileLoading;
    // Returning false passes the event on, so the window still paints as usual while being
    // counted.
    return false;
  }

 private:
  const CRecListDlg* panel_;
};

}  // namespace

void LoadRecDlgTest::foundClosesByItself() {
  TempDir card;
  card.WriteFile("DCIM/100/20240517_083000_IF.mp4");
  card.WriteFile("DCIM/100/20240517_084000_EF.mp4");
  PanelWindow w;
  w.host.cardFolder = card.card();
  CLoadRecDlg dlg(&w.main, Context(), w.panel);
  bool waitCursor = false, loadingPicture = false;
  QString message;
  QPoint offCentre;
  // A zero timer fires once DoModal runs its event loop. The values are copied out here because
  // the cursor and the picture belong to the scan and are gone or changed when DoModal returns.
  QTimer::singleShot(0, &dlg, [&] {
    waitCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    loadingPicture = Shows(dlg.Icon(), CLoadRecDlg::kLoadingIcon);
    message = dlg.Message()->Text();
    offCentre = dlg.geometry().center() - w.main.geometry().center();
  });
  Watchdog(dlg, 10000);
  QCOMPARE(dlg.DoModal(), int(QDialog::Accepted));  // no key pressed
  QVERIFY(waitCursor);
  QVERIFY(loadingPicture);
  QCOMPARE(message, QStringLiteral("Loading the file..."));
  // Two pixels of slack allow for rounding when a width or height is odd.
  QVERIFY2(offCentre.manhattanLength() <= 2, "centred over the main window");
  QVERIFY(!QApplication::overrideCursor());
  QCOMPARE(w.panel->RowCount(), 2);
  QCOMPARE(w.host.indexList, (std::vector<int>{0, 1}));
}

void LoadRecDlgTest::nothingFound_data() {
  QTest::addColumn<QString>("card");
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("ok");
  const QString none = QStringLiteral("Recording files are not in the folder.");
  QTest::newRow("only other files") << "others" << 1 << none << "Ok";
  QTest::newRow("empty folder, Korean") << "empty" << 0 << "녹화 파일이 없습니다."
                                        << "확 인";
  QTest::newRow("missing folder, Russian") << "missing" << 4 << "Нет записей"
                                           << "Ок";
  QTest::newRow("folder removed while the dialog opens") << "vanishes" << 1 << none << "Ok";
  QTest::newRow("a file in place of the folder") << "file" << 1 << none << "Ok";
  QTest::newRow("no folder chosen") << "none" << 1 << none << "Ok";
  QTest::newRow("unreadable folder") << "unreadable" << 1 << none << "Ok";
}

// Each row prepares the card folder in a different way, yet all must end alike: message shown, old
// rows gone, dialog open until a key is pressed. The "missing" and "none" rows create nothing.
void LoadRecDlgTest::nothingFound() {
  QFETCH(QString, card);
  QFETCH(int, language);
  QFETCH(QString, message);
  QFETCH(QString, ok);
  TempDir root;
  const fs::path folder = root.path() / "card";
  if (card == "others") {
    root.WriteFile("card/readme.txt");
    root.WriteFile("card/20240517_083000_IF.Mp4");  // mixed-case extension
    root.WriteFile("card/DCIM/100/clip.mov");
  } else if (card == "empty") {
    fs::create_directories(folder);
  } else if (card == "vanishes") {
    root.WriteFile("card/DCIM/100/20240517_083000_IF.mp4");
  } else if (card == "file") {
    root.WriteFile("card");
  } else if (card == "unreadable") {
    // Mode 0 does not keep root out, so as root this row would find the recording and prove
    // nothing.
    if (::geteuid() == 0) QSKIP("every folder is readable for root");
    root.WriteFile("card/20240517_083000_IF.mp4");
    ::chmod(folder.c_str(), 0);
  }
  // With no folder chosen, nothing below the working folder may be touched.
  const fs::path workingFolder = fs::current_path();
  // Stores on a card are files named info. A scan that took an empty card folder for the working
  // folder would meet this one, and the last check wants it still there.
  root.WriteFile("info");
  fs::current_path(root.path());
  // The working folder belongs to the whole process and a failed QCOMPARE returns early, so a
  // guard puts it back on every way out. Being declared after root, it runs before the temporary
  // folder is removed.
  const auto back = qScopeGuard([&] { fs::current_path(workingFolder); });
  PanelWindow w(language);
  w.host.cardFolder = card == "none" ? std::string() : folder.string() + "/";
  // Filling rows first shows that a scan without results clears them and does not merely leave an
  // empty list empty.
  w.Fill(MinuteTable(3));  // the previous card's rows
  CLoadRecDlg dlg(&w.main, Context(language), w.panel);
  QSignalSpy finished(&dlg, &QDialog::finished);
  dlg.open();
  // The folder still holds a recording when the dialog opens and is gone before the test lets the
  // event loop run.
  if (card == "vanishes") fs::remove_all(folder);
  QTRY_VERIFY(dlg.Finished());
  QVERIFY(dlg.isVisible());
  // The dialog must have ended its scan without ending itself: Finished() is true, but no finished
  // signal has been sent.
  QCOMPARE(finished.count(), 0);
  QCOMPARE(dlg.Message()->Text(), message);
  QVERIFY(dlg.OkButton()->isVisible());
  QCOMPARE(dlg.OkButton()->text(), ok);
  QVERIFY(Shows(dlg.Icon(), CLoadRecDlg::kNothingIcon));
  QVERIFY(!QApplication::overrideCursor());
  QCOMPARE(w.host.table.size(), 0u);
  QCOMPARE(w.panel->RowCount(), 1);  // the empty row
  QTest::keyClick(&dlg, Qt::Key_Return);
  QCOMPARE(finished.count(), 1);
  QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
  QVERIFY(fs::exists(root.path() / "info"));
}

void LoadRecDlgTest::keysWaitForTheScan() {
  TempDir card;
  card.WriteFile("notes.txt");
  PanelWindow w;
  w.host.cardFolder = card.card();
  CLoadRecDlg dlg(&w.main, Context(), w.panel);
  QSignalSpy finished(&dlg, &QDialog::finished);
  dlg.open();
  // No event loop has run since open(), so the scan cannot have ended and each of these attempts
  // to close the dialog must be ignored.
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) QTest::keyClick(&dlg, key);
  dlg.close();
  dlg.reject();
  QVERIFY(dlg.isVisible());
  QVERIFY(!dlg.Finished());
  QTRY_VERIFY(dlg.Finished());
  QVERIFY(dlg.isVisible());  // nothing pressed early closes it once the scan has ended
  QCOMPARE(finished.count(), 0);
  QTest::mouseClick(dlg.OkButton(), Qt::LeftButton, {}, QPoint(5, 5));
  QCOMPARE(finished.count(), 1);
  QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
}

void LoadRecDlgTest::slowScanKeepsPainting() {
  TempDir card;
  card.WriteFile("DCIM/100/20240517_083000_IF.mp4");
  // Writing the recording above has already created DCIM/100, so the store can be opened in it.
  LockedStore lock(card.path() / "DCIM/100/info");
  PanelWindow w;
  w.host.cardFolder = card.card();
  CLoadRecDlg dlg(&w.main, Context(), w.panel);
  PaintCounter paints(&dlg, w.panel);
  // What the window system does while another window moves over the dialog.
  QTimer expose;
  QObject::connect(&expose, &QTimer::timeout, &dlg, [&dlg] { dlg.update(); });
  expose.start(50);
  bool keysDuringScan = false, openAfterKeys = false;
  // At 500 ms the scan is still held up, since the store stays locked for about 1500 ms.
  QTimer::singleShot(500, &dlg, [&] {
    keysDuringScan = w.panel->IsLoading();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QTest::keyClick(&dlg, Qt::Key_Return);
    dlg.close();
    openAfterKeys = dlg.isVisible();
  });
  // Released from a thread of its own, so a scan that blocked the window would still end.
  std::jthread releaser([&lock] {
    // The thread object is declared after lock, so it is destroyed first and joins before the
    // store goes away, even when a check fails early.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    lock.Release();
  });
  Watchdog(dlg, 20000);
  QElapsedTimer clock;
  clock.start();
  QCOMPARE(dlg.DoModal(), int(QDialog::Accepted));
  // The thread starts its wait a little before the clock does, so 1400 ms leaves room under the
  // 1500 ms hold.
  QVERIFY2(clock.elapsed() >= 1400, "the scan waited for the locked store");
  QVERIFY(keysDuringScan);
  QVERIFY(openAfterKeys);
  // A timer of 50 ms over 1500 ms asks for about 30 paints. Ten is enough to show the window was
  // alive, even if some requests are merged.
  QVERIFY2(paints.whileLoading >= 10, qPrintable(QStringLiteral("%1 paints").arg(paints.whileLoading)));
  QCOMPARE(w.panel->RowCount(), 1);
}

void LoadRecDlgTest::bigCard() {
  TempDir card;
  constexpr int kRecordings = 20000;
  for (int n = 0; n < kRecordings; ++n) {
    // One recording a minute gives every file its own name, with 1000 files to a folder. For n =
    // 19999 the day is 1 + 13 = 14 and minute 1279 of that day is 21:19, giving
    // DCIM/119/20240514_211900_IF.mp4.
    const std::string name =
        "202405" + FormatInt(1 + n / 1440, 2) + "_" + FormatInt(n % 1440 / 60, 2) + FormatInt(n % 60, 2) + "00_IF.mp4";
    card.WriteFile("DCIM/" + FormatInt(100 + n / 1000) + "/" + name);
  }
  PanelWindow w;
  w.host.cardFolder = card.card();
  CLoadRecDlg dlg(&w.main, Context(), w.panel);
  Watchdog(dlg, 60000);
  QCOMPARE(dlg.DoModal(), int(QDialog::Accepted));
  QCOMPARE(w.panel->VisibleList(), w.panel->List(1033));
  QCOMPARE(w.panel->RowCount(), kRecordings);
  QCOMPARE(w.host.indexList.size(), std::size_t(kRecordings));
}

}  // namespace vizo::test
