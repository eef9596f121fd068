// The memo dialog as a user meets it from the main window's memo button: the byte count in
// the title, the 300-byte limit warned once, Enter and Escape, OK storing the memo through the
// real store and showing it, Cancel, and a store that refuses the memo keeping the dialog open.

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextEdit>
#include <functional>

#include "MsgBoxAnswerer.h"
#include "ViewerOnCard.h"
#include "playback/MemoDlg.h"
#include "skin/MainFace.h"
#include "skin/SkinEdit.h"
#include "skin/SkinImages.h"
#include "store/CppSQLite3DB.h"
#include "support/StoreRows.h"

namespace vizo {

using namespace mainwnd;

namespace {
const QString kOverLimit = QStringLiteral("300 character limited.");

// Types text one character (code point) at a time, as a keyboard or input method delivers it.
void Type(QWidget* edit, const QString& text) {
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
    i += n;
  }
}

// Pastes text with Ctrl+V.
void Paste(QWidget* edit, const QString& text) {
  QApplication::clipboard()->setText(text);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}
}  // namespace

class MemoDialogTest : public QObject {
  Q_OBJECT

 private:
  test::ViewerOnCard viewer_;
  test::MsgBoxAnswerer answerer_;

  CPlaybackController& Controller() { return viewer_.Window().Controller(); }
  QString MemoDisplay() { return viewer_.Window().Face().MemoDisplay()->Text(); }
  std::vector<std::string> StoredMemo() {
    return test::QueryRows(viewer_.StoreFile(), u"SELECT RecMemo FROM tramsol_tbl_rec_memo");
  }
  int OverLimitWarnings() const {
    return static_cast<int>(std::count_if(answerer_.seen.begin(), answerer_.seen.end(),
                                          [](const auto& s) { return s.text1 == kOverLimit; }));
  }

  // Presses the memo button and runs drive while the dialog is open; drive must close it.
  void WithMemoDialog(const std::function<void(CMemoDlg&)>& drive) {
    answerer_.Answer(CMsgBoxDlg::kIdOk);
    viewer_.WithMemoDialog(drive);
    answerer_.Stop();
  }
  static QTextEdit* Box(CMemoDlg& dialog) { return dialog.MemoBox()->InnerEdit(); }
  static void Click(CMemoDlg& dialog, int id) { QTest::mouseClick(dialog.Button(id), Qt::LeftButton); }

 private slots:
  void initTestCase() {
    InitSkinResources();
    viewer_.MakeCard({{"20240501_120000_IF.mp4", {"-d", "30", "-v", "160x120@10", "-a", "none"}}});
  }
  void init() {
    viewer_.Open();
    viewer_.PlayRow(0);
  }
  void cleanup() { viewer_.Close(); }

  void OkStoresTheMemoExactlyAsTyped() {
    const QString pasted = QString::fromUtf8("O'Neil \"<b>trip</b>\" '); DROP TABLE tramsol_tbl_rec_memo; --\n");
    const QString typed = QString::fromUtf8("메모 заметка 🚗");
    const QString memo = pasted + typed + "\nend";
    WithMemoDialog([&](CMemoDlg& dialog) {
      QCOMPARE(dialog.Title()->Text(), QString("Memo  (0 / 300)"));
      QCOMPARE(dialog.size(), QSize(340, 340));
      // Centred over the main window, which is disabled with the playback paused meanwhile.
      QCOMPARE(dialog.geometry().center(), viewer_.Window().geometry().center());
      QVERIFY(!viewer_.Window().isEnabled());
      QCOMPARE(Controller().Mode(), UiPaused);
      QVERIFY(QTest::qWaitForWindowActive(&dialog));
      QCOMPARE(QApplication::focusWidget(), Box(dialog));

      Paste(Box(dialog), pasted);
      Type(Box(dialog), typed);
      QTest::keyClick(Box(dialog), Qt::Key_Return);  // a new line, not OK
      Type(Box(dialog), "end");
      QTest::keyClick(Box(dialog), Qt::Key_Escape);  // swallowed
      QTest::keyClick(&dialog, Qt::Key_Escape);
      QVERIFY(dialog.isVisible());
      QCOMPARE(dialog.MemoBox()->Text(), memo);
      const int bytes = static_cast<int>(memo.toUtf8().size());
      QCOMPARE(dialog.ByteCount(), bytes);
      QCOMPARE(dialog.Title()->Text(), QString("Memo  (%1 / 300)").arg(bytes));
      Click(dialog, CMemoDlg::kIdOk);
      QVERIFY(!dialog.isVisible());
    });
    QCOMPARE(MemoDisplay(), memo);
    QCOMPARE(StoredMemo(), std::vector<std::string>{memo.toStdString()});
    QVERIFY(answerer_.seen.empty());
    QVERIFY(viewer_.Window().isEnabled());
    QCOMPARE(Controller().Mode(), UiPlaying);  // it was playing before

    // The next time the dialog starts from the memo shown, and Cancel leaves it as it was.
    WithMemoDialog([&](CMemoDlg& dialog) {
      QCOMPARE(dialog.MemoBox()->Text(), memo);
      Box(dialog)->clear();
      Click(dialog, CMemoDlg::kIdCancel);
    });
    QCOMPARE(MemoDisplay(), memo);
    QCOMPARE(StoredMemo(), std::vector<std::string>{memo.toStdString()});
  }

  // The limit counts bytes: a character of several bytes may cross it on its own.
  void LimitInBytes_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("over");
    QTest::newRow("ascii 300") << 299 << "a" << false;
    QTest::newRow("ascii 301") << 300 << "a" << true;
    QTest::newRow("hangul to 300") << 297 << QString::fromUtf8("가") << false;
    QTest::newRow("hangul crossing") << 298 << QString::fromUtf8("가") << true;
    QTest::newRow("emoji to 300") << 296 << QString::fromUtf8("🚗") << false;
    QTest::newRow("emoji crossing") << 297 << QString::fromUtf8("🚗") << true;
    QTest::newRow("cyrillic crossing") << 299 << QString::fromUtf8("ж") << true;
    QTest::newRow("hundred syllables") << 0 << QString::fromUtf8("가").repeated(100) << false;
  }
  void LimitInBytes() {
    QFETCH(int, before);
    QFETCH(QString, typed);
    QFETCH(bool, over);
    const QString memo = QString(before, QChar('m')) + typed;
    const int bytes = static_cast<int>(memo.toUtf8().size());
    WithMemoDialog([&](CMemoDlg& dialog) {
      if (before > 0) Paste(Box(dialog), QString(before, QChar('m')));
      Type(Box(dialog), typed);
      QCOMPARE(dialog.ByteCount(), bytes);
      QCOMPARE(dialog.Title()->Text(), QString("Memo  (%1 / 300)").arg(bytes));
      QCOMPARE(OverLimitWarnings(), over ? 1 : 0);
      Click(dialog, CMemoDlg::kIdOk);
      // Over the limit OK warns again and stays; the text is kept for shortening.
      QCOMPARE(dialog.isVisible(), over);
      QCOMPARE(OverLimitWarnings(), over ? 2 : 0);
      if (over) {
        QCOMPARE(dialog.MemoBox()->Text(), memo);
        // Under a window manager the dialog is made active again a moment after the box closes.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), Box(dialog), 5000);
        Click(dialog, CMemoDlg::kIdCancel);
      }
    });
    QCOMPARE(MemoDisplay(), over ? QString() : memo);
    QCOMPARE(StoredMemo(), std::vector<std::string>{over ? std::string() : memo.toStdString()});
  }

  // Once each time the text goes over, not on every key after.
  void WarnsOnceUntilBackWithinTheLimit() {
    WithMemoDialog([&](CMemoDlg& dialog) {
      Paste(Box(dialog), QString(299, QChar('m')));
      Type(Box(dialog), "abc");  // 300, 301 (warned), 302
      QCOMPARE(OverLimitWarnings(), 1);
      QVERIFY(dialog.isEnabled());  // enabled again after the warning
      QTest::keyClick(Box(dialog), Qt::Key_Backspace);
      QTest::keyClick(Box(dialog), Qt::Key_Backspace);  // 300
      QCOMPARE(dialog.Title()->Text(), QString("Memo  (300 / 300)"));
      Type(Box(dialog), "d");  // 301 again
      QCOMPARE(OverLimitWarnings(), 2);
      QTest::keyClick(Box(dialog), Qt::Key_Backspace);
      Click(dialog, CMemoDlg::kIdOk);
    });
    QCOMPARE(MemoDisplay(), QString(299, QChar('m')) + "a");
  }

  // A card the memo cannot be written to (here another program holds the store's lock): the
  // user is told, and the dialog stays open with the text for another try.
  void RefusedMemoKeepsTheDialogOpen() {
    Controller().Store().SetStoreAccess({.lockWait = std::chrono::milliseconds(50), .notice = {}});
    CppSQLite3DB holder;
    holder.open(viewer_.StoreFile());
    holder.execQuery(u"BEGIN EXCLUSIVE");
    const QString memo = QString::fromUtf8("비 오는 날 – rainy day");
    WithMemoDialog([&](CMemoDlg& dialog) {
      Type(Box(dialog), memo);
      Click(dialog, CMemoDlg::kIdOk);
      QCOMPARE(answerer_.seen.size(), std::size_t{1});
      QCOMPARE(answerer_.seen[0].text1, QString("The memo could not be saved."));
      QCOMPARE(answerer_.seen[0].text2, QString("Is the card in and writable?"));
      QVERIFY(dialog.isVisible());
      QVERIFY(dialog.isEnabled());
      QCOMPARE(dialog.MemoBox()->Text(), memo);
      QVERIFY(!viewer_.Window().isEnabled());
      QCOMPARE(MemoDisplay(), QString());
      holder.execQuery(u"ROLLBACK");
      Click(dialog, CMemoDlg::kIdOk);  // retried once the card takes it
      QVERIFY(!dialog.isVisible());
    });
    QCOMPARE(MemoDisplay(), memo);
    QCOMPARE(StoredMemo(), std::vector<std::string>{memo.toStdString()});
  }

  // The picture for the eye, in Korean.
  void KoreanScreenshot() {
    viewer_.Close();
    viewer_.Open(0);
    viewer_.PlayRow(0);
    WithMemoDialog([&](CMemoDlg& dialog) {
      QCOMPARE(dialog.Button(CMemoDlg::kIdOk)->text(), QString::fromUtf8("확 인"));
      Paste(Box(dialog), QString::fromUtf8("해안도로, 터널을 지난 뒤 폭우.\n앞차가 급정거하여 충격 감지됨.\n"));
      Type(Box(dialog), QString::fromUtf8("보험 접수 번호 2024-0501"));
      QCOMPARE(dialog.Title()->Text(), QString::fromUtf8("메모  (%1 / 300)").arg(dialog.ByteCount()));
      test::ViewerOnCard::Shoot(&dialog, "memo-dialog-ko.png");
      Click(dialog, CMemoDlg::kIdOk);
    });
    test::ViewerOnCard::Shoot(&viewer_.Window(), "main-memo-ko.png");
  }
};

}  // namespace vizo

QTEST_MAIN(vizo::MemoDialogTest)
#include "MemoDialogTest.moc"
