// The card's time offset as a user sets it in the window: a right click on a list row or on the
// video, "Time offset…", an offset typed into the dialog with the selected recording's time
// previewed; OK moves the list's rows and the title on the screen at once and stores the offset
// under the card's key, where the command line reads it; Cancel changes nothing; a text that is
// not an offset within a day is refused with a message and nothing is stored.

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>

#include "ViewerOnCard.h"
#include "app/CardTimeOffset.h"
#include "app/TimeOffsetDlg.h"
#include "platform/FittedFont.h"
#include "player/OrvVideoView.h"
#include "skin/DrawTextFormat.h"
#include "skin/SkinEdit.h"
#include "skin/SkinImages.h"
#include "skin/SkinStatic.h"
#include "skin/xSkinButton.h"
#include "support/CliRunner.h"
#include "support/FileBytes.h"
#include "support/ScreenPixels.h"
#include "texts/WindowTexts.h"

namespace vizo {

using namespace mainwnd;

namespace {
const QColor kMenuBack(41, 41, 41), kAmber(255, 204, 0), kWarning(236, 88, 0);

QMenu* OpenMenu() {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  return menu && menu->isVisible() ? menu : nullptr;
}

QPoint Centre(const QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); }

bool Fits(const CSkinStatic& text) {
  return TextFits(text.ShownFont(), text.Text(), text.rect(), QtAlignmentFromFormat(text.Format()));
}

// The box's text replaced by typing through the X server, as a user does after a click into it.
void TypeInto(CTimeOffsetDlg& dialog, const QString& text) {
  QVERIFY(test::ScreenClickOn(dialog.OffsetBox(), dialog.OffsetBox()->rect().center()));
  QTRY_VERIFY(dialog.OffsetBox()->InnerEdit()->hasFocus());
  QVERIFY(test::ScreenKey("ctrl+a"));
  QVERIFY(test::ScreenKey("BackSpace"));
  QTRY_COMPARE(dialog.OffsetBox()->Text(), QString());
  if (!text.isEmpty()) QVERIFY(test::ScreenType(text));
  QTRY_COMPARE(dialog.OffsetBox()->Text(), text);
}

void Press(CTimeOffsetDlg& dialog, int id) {
  QVERIFY(test::ScreenClickOn(dialog.Button(id), dialog.Button(id)->rect().center()));
}
}  // namespace

class TimeOffsetWindowTest : public QObject {
  Q_OBJECT

 private:
  test::ViewerOnCard viewer_;

  CVizoViewerDlg& Window() { return viewer_.Window(); }
  CPlaybackController& Controller() { return Window().Controller(); }
  std::string CardFolder() const { return viewer_.Card().string() + "/"; }
  CIconListBox* List() { return Window().ListPanel()->VisibleList(); }
  QString RowText(int row) { return List()->item(row)->text(); }
  QString Title() { return Window().Face().Text(kTitle)->Text(); }
  QRect RowOnScreen(int row) {
    const QRect local = List()->visualItemRect(List()->item(row));
    return QRect(List()->viewport()->mapToGlobal(local.topLeft()), local.size());
  }

  // A right click through the X server at the global position, "Time offset…" in the menu
  // that opens, and drive run on the dialog while it shows; drive must close it.
  void WithOffsetDialog(QPoint global, const std::function<void(CTimeOffsetDlg&)>& drive) {
    QVERIFY(test::ScreenClick(global, 3));
    QTRY_VERIFY(OpenMenu());
    QMenu* menu = OpenMenu();
    QTRY_VERIFY(test::PixelsNear(test::ScreenPixels(menu), kMenuBack, 4) > 500);
    QAction* item = menu->actions().back();
    QCOMPARE(item->text(), ToQString(kTimeOffsetTexts.menuItem.in(viewer_.Window().Context().languageIndex)));
    bool ran = false;
    QTimer look;
    look.setInterval(0);
    QObject::connect(&look, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<CTimeOffsetDlg*>(w);
        if (!dialog || !dialog->isVisible() || ran) continue;
        ran = true;
        look.stop();
        QVERIFY(test::WaitOnScreen(dialog));
        drive(*dialog);
        if (dialog->isVisible()) dialog->reject();  // a failed check must not leave it open
        return;
      }
    });
    look.start();
    QVERIFY(test::ScreenClick(menu->mapToGlobal(menu->actionGeometry(item).center())));
    QTRY_VERIFY(ran);
    QTRY_VERIFY(!QApplication::activeModalWidget());
  }

 private slots:
  void initTestCase() {
    InitSkinResources();
    viewer_.MakeCard({{"20240601_120000_IF.mp4", {"-d", "6", "-v", "160x120@10", "96x64@10", "-a", "none"}},
                      {"20240601_121000_IF.mp4", {"-d", "4", "-v", "160x120@10", "-a", "none"}}});
  }
  void cleanup() { viewer_.Close(); }

  // From the row that is not open: the preview shows that row's time; OK moves every row and
  // the open recording's title on the screen, keeps the playing and the selected row, and
  // stores the offset under the card's key.
  void OkMovesTheRowsAndTheTitleAndStoresTheOffset() {
    viewer_.Open();
    viewer_.PlayRow(0);
    QCOMPARE(Title(), QStringLiteral("20240601_120000_IF.mp4"));
    QVERIFY(RowText(1).endsWith(QStringLiteral("24.06.01 - 12h10m00s")));
    const QImage rowBefore = test::ScreenPixels(RowOnScreen(1));
    const QImage titleBefore = test::ScreenPixels(Window().Face().Text(kTitle));
    WithOffsetDialog(RowOnScreen(1).center(), [](CTimeOffsetDlg& dialog) {
      QCOMPARE(dialog.OffsetBox()->Text(), QStringLiteral("+0:00:00"));
      QCOMPARE(dialog.Text(CTimeOffsetDlg::kIdCameraTime)->Text(), QStringLiteral("24.06.01 - 12h10m00s"));
      TypeInto(dialog, QStringLiteral("+2:30"));
      // The preview follows the typing, in amber on the screen.
      QCOMPARE(dialog.Text(CTimeOffsetDlg::kIdShownAs)->Text(), QStringLiteral("24.06.01 - 14h40m00s"));
      QVERIFY(test::ColourShowsOver(dialog.Text(CTimeOffsetDlg::kIdShownAs), kAmber));
      test::ViewerOnCard::Shoot(&dialog, "time-offset-dialog.png");
      Press(dialog, CTimeOffsetDlg::kIdOk);
      QTRY_VERIFY(!dialog.isVisible());
    });
    QCOMPARE(Controller().TimeOffset(), 9000);
    QVERIFY2(RowText(0).endsWith(QStringLiteral("24.06.01 - 14h30m00s")), qPrintable(RowText(0)));
    QVERIFY2(RowText(1).endsWith(QStringLiteral("24.06.01 - 14h40m00s")), qPrintable(RowText(1)));
    QCOMPARE(Title(), QStringLiteral("20240601_120000_IF.mp4 (2024-06-01 14:30:00)"));
    // On the screen, not only in the widgets.
    QTRY_VERIFY(test::ShareDiffering(test::ScreenPixels(RowOnScreen(1)), rowBefore) > 0.02);
    QTRY_VERIFY(test::ShareDiffering(test::ScreenPixels(Window().Face().Text(kTitle)), titleBefore) > 0.02);
    test::SaveScreenshot(test::ScreenPixels(&Window()), "time-offset-applied.png");
    // The open recording plays on, its row still marked; the right-clicked row was not opened.
    QCOMPARE(Controller().CurrentEntry(), 0);
    QCOMPARE(List()->item(0)->data(Qt::UserRole).toInt(), 1);
    QCOMPARE(Controller().Mode(), UiPlaying);

    QCOMPARE(LoadCardTimeOffset(viewer_.SettingsFile(), CardFolder()), 9000);
    const std::string ini = test::ReadBytes(viewer_.SettingsFile());
    QVERIFY2(ini.find(CardTimeOffsetKey(CardFolder()) + "=9000") != std::string::npos, ini.c_str());
    const test::CliResult cli = test::RunCli({"time-offset", viewer_.Card().string()}, viewer_.SettingsFile());
    QCOMPARE(cli.exitCode, 0);
    QCOMPARE(QString::fromStdString(cli.out), QStringLiteral("+2:30:00\n"));

    // Opened again on the card, the window starts with the stored offset.
    viewer_.Close();
    viewer_.Open();
    viewer_.PlayRow(1);
    QCOMPARE(Title(), QStringLiteral("20240601_121000_IF.mp4 (2024-06-01 14:40:00)"));
    // Reset goes back to the camera's clock once confirmed: the rows show the names' times again.
    WithOffsetDialog(Centre(Window().FrontView()), [](CTimeOffsetDlg& dialog) {
      QCOMPARE(dialog.OffsetBox()->Text(), QStringLiteral("+2:30:00"));
      Press(dialog, CTimeOffsetDlg::kIdReset);
      QTRY_COMPARE(dialog.OffsetBox()->Text(), QStringLiteral("+0:00:00"));
      QCOMPARE(dialog.Text(CTimeOffsetDlg::kIdShownAs)->Text(), QStringLiteral("24.06.01 - 12h10m00s"));
      // Enter in the box confirms as OK does.
      QTRY_VERIFY(dialog.OffsetBox()->InnerEdit()->hasFocus());
      QVERIFY(test::ScreenKey("Return"));
      QTRY_VERIFY(!dialog.isVisible());
    });
    QCOMPARE(Title(), QStringLiteral("20240601_121000_IF.mp4"));
    QVERIFY(RowText(0).endsWith(QStringLiteral("24.06.01 - 12h00m00s")));
    QCOMPARE(LoadCardTimeOffset(viewer_.SettingsFile(), CardFolder()), 0);
    QVERIFY(SaveCardTimeOffset(viewer_.SettingsFile(), CardFolder(), 0));
  }

  // Cancel (from the video's menu) leaves the rows, the title and the settings file as they were.
  void CancelChangesNothing() {
    QVERIFY(SaveCardTimeOffset(viewer_.SettingsFile(), CardFolder(), -3600));
    const std::string iniBefore = test::ReadBytes(viewer_.SettingsFile());
    viewer_.Open();
    viewer_.PlayRow(0);
    const QString row = RowText(0), title = Title();
    QCOMPARE(title, QStringLiteral("20240601_120000_IF.mp4 (2024-06-01 11:00:00)"));
    WithOffsetDialog(Centre(Window().FrontView()), [](CTimeOffsetDlg& dialog) {
      QCOMPARE(dialog.OffsetBox()->Text(), QStringLiteral("-1:00:00"));
      QCOMPARE(dialog.Text(CTimeOffsetDlg::kIdCameraTime)->Text(), QStringLiteral("24.06.01 - 12h00m00s"));
      QCOMPARE(dialog.Text(CTimeOffsetDlg::kIdShownAs)->Text(), QStringLiteral("24.06.01 - 11h00m00s"));
      TypeInto(dialog, QStringLiteral("5"));
      QCOMPARE(dialog.Text(CTimeOffsetDlg::kIdShownAs)->Text(), QStringLiteral("24.06.01 - 17h00m00s"));
      Press(dialog, CTimeOffsetDlg::kIdCancel);
      QTRY_VERIFY(!dialog.isVisible());
    });
    QCOMPARE(RowText(0), row);
    QCOMPARE(Title(), title);
    QCOMPARE(Controller().TimeOffset(), -3600);
    QCOMPARE(test::ReadBytes(viewer_.SettingsFile()), iniBefore);
    QVERIFY(SaveCardTimeOffset(viewer_.SettingsFile(), CardFolder(), 0));
  }

  // What is not an offset within a day is refused where the user looks, and nothing is stored.
  void BadInputIsRefusedAndNothingStored() {
    viewer_.Open();
    viewer_.PlayRow(0);
    const QString row = RowText(0);
    const std::string iniBefore = test::ReadBytes(viewer_.SettingsFile());
    WithOffsetDialog(RowOnScreen(0).center(), [](CTimeOffsetDlg& dialog) {
      CSkinStatic* status = dialog.Text(CTimeOffsetDlg::kIdStatus);
      bool byKey = false;
      for (const char* text : {"25", "+24:01", "-1:60", "1.5", "two", ""}) {
        TypeInto(dialog, QString::fromLatin1(text));
        QCOMPARE(dialog.Text(CTimeOffsetDlg::kIdShownAs)->Text(), QString::fromUtf8("–"));
        // OK, or Enter in the box, every other time.
        if ((byKey = !byKey))
          QVERIFY(test::ScreenKey("Return"));
        else
          Press(dialog, CTimeOffsetDlg::kIdOk);
        QTRY_COMPARE(status->Text(), ToQString(kTimeOffsetTexts.badOffset.in(kLanguageEnglish)));
        QVERIFY2(test::ColourShowsOver(status, kWarning), text);
        QVERIFY(dialog.isVisible());
      }
      test::ViewerOnCard::Shoot(&dialog, "time-offset-refused.png");
      // Typing again takes the complaint away with the text it was about.
      TypeInto(dialog, QStringLiteral("-0:45"));
      QCOMPARE(status->Text(), QString());
      QVERIFY(test::ScreenKey("Escape"));
      QTRY_VERIFY(!dialog.isVisible());
    });
    QCOMPARE(RowText(0), row);
    QCOMPARE(Controller().TimeOffset(), 0);
    QCOMPARE(test::ReadBytes(viewer_.SettingsFile()), iniBefore);
  }

  // A settings file that cannot be written: the dialog says so and stays, the times stay.
  void AnOffsetThatCannotBeStoredIsSaid() {
    std::filesystem::remove(viewer_.SettingsFile());
    std::filesystem::create_directory(viewer_.SettingsFile());
    viewer_.Open();
    viewer_.PlayRow(0);
    const QString row = RowText(0), title = Title();
    WithOffsetDialog(RowOnScreen(0).center(), [](CTimeOffsetDlg& dialog) {
      TypeInto(dialog, QStringLiteral("+1"));
      Press(dialog, CTimeOffsetDlg::kIdOk);
      QTRY_COMPARE(dialog.Text(CTimeOffsetDlg::kIdStatus)->Text(),
                   ToQString(kTimeOffsetTexts.notStored.in(kLanguageEnglish)));
      QVERIFY(test::ColourShowsOver(dialog.Text(CTimeOffsetDlg::kIdStatus), kWarning));
      QVERIFY(dialog.isVisible());
      Press(dialog, CTimeOffsetDlg::kIdCancel);
      QTRY_VERIFY(!dialog.isVisible());
    });
    QCOMPARE(RowText(0), row);
    QCOMPARE(Title(), title);
    QCOMPARE(Controller().TimeOffset(), 0);
    viewer_.Close();
    std::filesystem::remove(viewer_.SettingsFile());
  }

  void TextsFitTheirBoxes_data() { test::AddFittingLanguageRows(); }
  // Every text of the dialog, the refusal included, fits its box at its own size in every language.
  void TextsFitTheirBoxes() {
    QFETCH(int, language);
    viewer_.Open(language);
    viewer_.PlayRow(0);
    WithOffsetDialog(RowOnScreen(0).center(), [language](CTimeOffsetDlg& dialog) {
      TypeInto(dialog, QStringLiteral("+30"));
      Press(dialog, CTimeOffsetDlg::kIdOk);
      QTRY_COMPARE(dialog.Text(CTimeOffsetDlg::kIdStatus)->Text(), ToQString(kTimeOffsetTexts.badOffset.in(language)));
      int checked = 0;
      for (const CSkinStatic* text : dialog.findChildren<CSkinStatic*>()) {
        if (text->Text().isEmpty()) continue;
        ++checked;
        QVERIFY2(Fits(*text), qPrintable(text->Text()));
        QCOMPARE(FontPixels(text->ShownFont()), FontPixels(text->Font()));
      }
      QCOMPARE(checked, 9);
      for (int id : {CTimeOffsetDlg::kIdReset, CTimeOffsetDlg::kIdOk, CTimeOffsetDlg::kIdCancel}) {
        const CxSkinButton* button = dialog.Button(id);
        QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(button->text()) < button->width() - 4,
                 qPrintable(button->text()));
      }
      test::ViewerOnCard::Shoot(&dialog, ("time-offset-" + std::to_string(language) + ".png").c_str());
      Press(dialog, CTimeOffsetDlg::kIdCancel);
      QTRY_VERIFY(!dialog.isVisible());
    });
  }
};

}  // namespace vizo

QTEST_MAIN(vizo::TimeOffsetWindowTest)
#include "TimeOffsetWindowTest.moc"
