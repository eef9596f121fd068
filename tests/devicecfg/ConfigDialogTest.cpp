// The configuration dialog and its pickers as a user meets them, in a real window: clicks at
// the layout's positions, slider drags and keys, the message boxes answered with their
// buttons, and the files on the card compared byte for byte.

#include <unistd.h>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "devicecfg/ConfigExDlg.h"
#include "devicecfg/ConfigLayout.h"
#include "devicecfg/LanguageDlg.h"
#include "devicecfg/TimeZoneExDlg.h"
#include "platform/ControlId.h"
#include "platform/QtText.h"
#include "platform/UiFonts.h"
#include "skin/MsgBoxDlg.h"
#include "skin/MySliderCtrl.h"
#include "skin/SkinEdit.h"
#include "skin/SkinImages.h"
#include "skin/SkinStatic.h"
#include "skin/xSkinButton.h"
#include "support/FileBytes.h"
#include "support/ScreenPixels.h"
#include "support/TempDir.h"

namespace vizo {

namespace fs = std::filesystem;
using namespace cfgdlg;

namespace {

fs::path Fixture(const std::string& name) { return fs::path(VIZO_SETUP_FIXTURES) / name; }

// Centre of an option button, toggle or fixed button as the layout places it.
QPoint OptionPoint(int id) {
  for (const OptionGroup& group : kOptionGroups)
    for (int i = 0; i < group.count; ++i)
      if (group.options[i].id == id) return {group.options[i].x + group.options[i].w / 2, RowY(group.row) + 11};
  // An id in no group gives (0, 0), so a mistyped id ends as a click in the window's corner.
  return {};
}
QPoint Centre(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
// PageButtonPlace takes the position of a button in kPageButtons, not its page number, so the two
// are translated here. A page without a button gives -1.
int PageIndexOf(int page) {
  int i = 0;
  for (const PageButton& b : kPageButtons) {
    if (b.page == page) return i;
    ++i;
  }
  return -1;
}

}  // namespace

class ConfigDialogTest : public QObject {
  Q_OBJECT

 private:
  // SkinContext keeps a plain pointer to the fonts, so they are members and outlive the dialogs
  // the tests create.
  CUiFonts fonts_{kLanguageEnglish};
  // Replaced by each Context() call for a language other than English, so a dialog using the
  // earlier fonts must be gone by then.
  std::unique_ptr<CUiFonts> otherFonts_;
  QStringList boxTexts_;                        // first lines of the message boxes seen, in order
  // Used up from the front, one for each box. Once it is empty, a box gets OK.
  std::vector<int> answers_;                    // buttons to press in the next boxes
  // Emptied as the picker is served, so a test can wait for it to become null to know that the
  // picker was seen.
  std::function<void(QWidget*)> pickerAction_;  // what to do in the next picker
  QTimer modalWatch_;

  SkinContext Context(int language = kLanguageEnglish) {
    SkinContext context;
    if (language != kLanguageEnglish) otherFonts_ = std::make_unique<CUiFonts>(language);
    context.fonts = language == kLanguageEnglish ? &fonts_ : otherFonts_.get();
    context.languageIndex = language;
    context.smallLogo = LoadSkinBitmap(373);
    return context;
  }

  // Answers the message boxes and pickers that open modally, as the user would: with a click
  // on their buttons.
  void WatchModals() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      if (auto* box = qobject_cast<CMsgBoxDlg*>(w)) {
        // Read as the user reads it: a box that opens black never shows its text.
        const bool shown = test::ColourShowsOver(box->Text1(), box->Text1()->TextColor());
        boxTexts_ << (shown ? QString() : QStringLiteral("(not on the screen) ")) + box->Text1()->Text();
        const int answer = answers_.empty() ? CMsgBoxDlg::kIdOk : answers_.front();
        if (!answers_.empty()) answers_.erase(answers_.begin());
        CxSkinButton* button = box->Button(answer);
        if (!button || !button->isVisible()) button = box->Button(CMsgBoxDlg::kIdNo);
        if (!button || !button->isVisible()) button = box->Button(CMsgBoxDlg::kIdOk);
        QTest::mouseClick(button, Qt::LeftButton);
        return;
      }
      if (qobject_cast<CPickerListDlg*>(w) && pickerAction_) {
        auto action = std::move(pickerAction_);
        pickerAction_ = nullptr;
        action(w);
        return;
      }
    }
  }

  // childAt finds only visible children, so the click lands on what a user would hit and a control
  // of a hidden page cannot be pressed by mistake. Qt drops clicks on disabled widgets, hence the
  // check for that. A failed QVERIFY in this and the other helpers returns from the helper, not
  // from the test that called it.
  static void ClickAt(QWidget* window, QPoint at) {
    QWidget* target = window->childAt(at);
    QVERIFY2(target, qPrintable(QStringLiteral("nothing at %1,%2").arg(at.x()).arg(at.y())));
    QVERIFY(target->isEnabled());
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, at));
  }

  static void ShowPage(CConfigExDlg& dialog, int page) {
    // The menu button of the current page is disabled, so clicking it would fail in ClickAt.
    if (dialog.CurrentPage() == page) return;
    ClickAt(&dialog, Centre(PageButtonPlace(PageIndexOf(page))));
    QCOMPARE(dialog.CurrentPage(), page);
  }

  // Grabs the thumb and drops it on a position, as a drag with the mouse.
  static void DragSlider(CConfigExDlg& dialog, int id, int position) {
    auto* slider = qobject_cast<CMySliderCtrl*>(dialog.GetDlgItem(id));
    QVERIFY(slider && slider->isVisible());
    // The thumb is gripped 4 pixels right of its left edge and the target carries the same 4, so
    // they cancel out and the edge lands at length * position / maximum. For position 0 the target
    // is x = 4, which puts the edge at 0.
    const QPoint grab(slider->ThumbX() + 4, 7);
    const int target = slider->ChannelLength() * position / slider->GetRangeMax() + 4;
    const auto send = [slider](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
      QMouseEvent event(type, at, slider->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
      QApplication::sendEvent(slider, &event);
    };
    send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(target, 7), Qt::LeftButton);
    // Qt reports the buttons still held after the event, so a release of the only button lists
    // none.
    send(QEvent::MouseButtonRelease, QPoint(target, 7), Qt::NoButton);
    QCOMPARE(slider->GetPos(), position);
  }

  // The slider's page must be the current one, because hidden boxes are skipped; labels of other
  // pages could stand on the same row. Without a match the result is an empty string, which fails
  // the caller's comparison.
  static QString Label(CConfigExDlg& dialog, int sliderId) {
    // The value label stands right of its slider, on the slider's row.
    auto* slider = dialog.GetDlgItem(sliderId);
    for (auto* edit : dialog.findChildren<CSkinEdit*>()) {
      if (edit->geometry().left() > slider->geometry().right() && edit->y() == slider->y() + 5 && edit->isVisible())
        return edit->Text();
    }
    return {};
  }

  // The box must match the layout's rectangle exactly. The fallback text makes a failed comparison
  // say that the box was missing, not that it was empty.
  static QString EditAt(CConfigExDlg& dialog, const Rect& place) {
    for (auto* edit : dialog.findChildren<CSkinEdit*>())
      if (edit->geometry() == QRect(place.x, place.y, place.w, place.h)) return edit->Text();
    return QStringLiteral("(no edit box)");
  }

  // Open() reads the settings before the window is shown, so a message about the file is already
  // in boxTexts_ when this returns. A null result means that opening failed or that the window
  // never appeared; callers check it before going on.
  std::unique_ptr<CConfigExDlg> OpenOn(const std::string& folder, int language = kLanguageEnglish) {
    auto dialog = std::make_unique<CConfigExDlg>(nullptr, Context(language), folder);
    if (!dialog->Open()) return nullptr;
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get())) return nullptr;
    return dialog;
  }

  // A dialog open on a copy of a fixture; before holds the copy's bytes.
  std::unique_ptr<CConfigExDlg> OpenOnCopy(const test::TempDir& card, const char* fixture, std::string& before) {
    // copy_file throws if the target exists, so the card must not hold a setup.xml yet.
    fs::copy_file(Fixture(fixture), card.path() / "setup.xml");
    before = test::ReadBytes(card.path() / "setup.xml");
    return OpenOn(card.card());
  }

  static void MaybeScreenshot(QWidget* window, const QString& name) {
    test::SaveScreenshot(test::ScreenPixels(window), name + QStringLiteral(".png"));
  }

  // Every caption drawn on one line fits its box.
  static void CheckTextsFit(CConfigExDlg& dialog, const QString& where) {
    // Hidden controls are skipped, so this has to be called once for each page.
    for (auto* button : dialog.findChildren<CxSkinButton*>()) {
      if (!button->isVisible() || button->text().isEmpty()) continue;
      bool menu = false;
      // Menu buttons are held to a limit of their own, kMenuCaptionRoom; other buttons must leave
      // 4 pixels of their width free.
      for (const PageButton& entry : kPageButtons) menu = menu || entry.id == button->Id();
      const int needed = QFontMetrics(button->font()).horizontalAdvance(button->text());
      QVERIFY2(needed <= (menu ? kMenuCaptionRoom : button->width() - 4), qPrintable(where + ": " + button->text()));
    }
    for (auto* text : dialog.findChildren<CSkinStatic*>()) {
      if (!text->isVisible() || text->Text().isEmpty()) continue;
      QVERIFY2(QFontMetrics(text->Font()).horizontalAdvance(text->Text()) <= text->width(),
               qPrintable(where + ": " + text->Text()));
    }
  }

 private slots:
  void initTestCase() {
    // The timer also fires inside the nested event loop of a modal window, which is the only place
    // from which such a window can be answered while the test's own click is still waiting.
    connect(&modalWatch_, &QTimer::timeout, this, &ConfigDialogTest::WatchModals);
    modalWatch_.start(30);
  }

  // Qt Test calls this before each test function and each data row, so an answer or action left
  // unused cannot reach the next one.
  void init() {
    boxTexts_.clear();
    answers_.clear();
    pickerAction_ = nullptr;
  }

  // One control changed on every page, saved, and the card's files compared with the expected
  // ones, for each shape of settings file a card may hold.
  void EditEveryPageAndSave_data() {
    QTest::addColumn<QString>("input");     // fixture copied to setup.xml; "-" none, "" empty
    QTest::addColumn<QString>("expected");  // expected setup.xml
    QTest::addColumn<QString>("loadMessage");
    QTest::addColumn<QString>("saveQuestion");
    // The three unusable inputs all end in the defaults but speak up at different moments: an
    // empty file never, a malformed one while loading, and a missing one only when saving, as a
    // question.
    const struct {
      const char* tag;
      const char* input;
      const char* expected;
      const char* loadMessage;
      const char* saveQuestion;
    } cases[] = {
        {"first key set", "first_set.xml", "dialog_first_set_expected.xml", "", ""},
        {"second key set", "second_set.xml", "dialog_second_set_expected.xml", "", ""},
        {"out of range", "out_of_range.xml", "dialog_out_of_range_expected.xml", "", ""},
        {"empty file", "", "dialog_defaults_expected.xml", "", ""},
        {"malformed", "malformed.xml", "dialog_defaults_expected.xml", "The file is not available.", ""},
        {"no file", "-", "dialog_defaults_expected.xml", "", "The file is not available."},
    };
    for (const auto& c : cases)
      QTest::newRow(c.tag) << QString(c.input) << QString(c.expected) << QString(c.loadMessage)
                           << QString(c.saveQuestion);
  }
  void EditEveryPageAndSave() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QFETCH(QString, loadMessage);
    QFETCH(QString, saveQuestion);
    test::TempDir card;
    if (input.isEmpty())
      card.WriteFile("setup.xml");
    else if (input != "-")
      fs::copy_file(Fixture(input.toStdString()), card.path() / "setup.xml");
    card.WriteFile("time.cfg", "2012_03_05_09_07_00");  // left from an earlier save

    auto dialog = OpenOn(card.card());
    QVERIFY(dialog);
    // Joining an empty list gives an empty string, so an empty loadMessage also proves that no box
    // appeared.
    QCOMPARE(boxTexts_.join('|'), loadMessage);
    boxTexts_.clear();
    CheckTextsFit(*dialog, QTest::currentDataTag());

    ClickAt(dialog.get(), OptionPoint(1151));  // System: recording quality Middle
    // The selected option of a group is the disabled one. ClickAt insists on an enabled target, so
    // each input of this test must start with a quality other than Middle.
    QVERIFY(!dialog->GetDlgItem(1151)->isEnabled());
    ShowPage(*dialog, kPageTime);
    // Rows begin at GMT-12 and go up by one hour, so row 15 is -12 + 15 = +3. The 10 added at the
    // end aims inside the row, not at its upper edge.
    pickerAction_ = [](QWidget* picker) {  // the row of GMT+3
      ClickAt(picker, QPoint(20, CPickerListDlg::kRowY + CPickerListDlg::kRowHeight * 15 + 10));
    };
    ClickAt(dialog.get(), Centre(kZoneSelect));
    QCOMPARE(EditAt(*dialog, kZoneLine), QString("[GMT +03:00] Europe / Moscow"));
    ShowPage(*dialog, kPageSensor);
    DragSlider(*dialog, 1102, 3);  // parking entry 20 minutes
    QCOMPARE(Label(*dialog, 1102), QString("20"));
    ShowPage(*dialog, kPageProtection);
    // Of the two battery options the enabled one is the one not selected, so this changes the
    // setting whichever system the input holds.
    ClickAt(dialog.get(), OptionPoint(dialog->GetDlgItem(1193)->isEnabled() ? 1193 : 1192));  // the other system
    ShowPage(*dialog, kPageSecurity);
    DragSlider(*dialog, 1105, 0);  // LED blink fastest
    QCOMPARE(Label(*dialog, 1105), QString("100"));

    // Only the "no file" row asks a question. In the others this answer goes to the notice that
    // the file is saved, where WatchModals turns to another button if Yes is not shown.
    answers_ = {CMsgBoxDlg::kIdYes};
    ClickAt(dialog.get(), Centre(kSave));
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(boxTexts_.join('|'), saveQuestion.isEmpty() ? QString("The setting file is saved.")
                                                         : saveQuestion + QString("|The setting file is saved."));
    const std::string written = test::ReadBytes(card.path() / "setup.xml");
    QCOMPARE(QByteArray::fromStdString(written),
             QByteArray::fromStdString(test::ReadBytes(Fixture(expected.toStdString()))));
    QVERIFY(!fs::exists(card.path() / "time.cfg"));  // the clock option is off: removed, none written
  }

  // Saving where the file cannot be written: the reason is shown, the dialog stays open with
  // the edits, and nothing is left on the card.
  void ASaveThatFailsKeepsTheDialogAndWritesNothing() {
    test::TempDir card;
    fs::create_directories(card.path() / "setup.xml");  // a folder where the file should be
    auto dialog = OpenOn(card.card());
    QVERIFY(dialog);
    QCOMPARE(boxTexts_.join('|'), QString("The file is not available."));
    boxTexts_.clear();
    ClickAt(dialog.get(), OptionPoint(1152));
    ClickAt(dialog.get(), Centre(kSave));
    QTRY_COMPARE(boxTexts_.size(), 1);
    QCOMPARE(boxTexts_.front(), QString("The file is not available."));
    QVERIFY(dialog->isVisible());
    // The default quality is "3", so "1" can only come from the click above: the failed save did
    // not undo the edit.
    QCOMPARE(dialog->Setup().get(SetupItem::VideoQuality), std::string("1"));
    QVERIFY(fs::is_directory(card.path() / "setup.xml"));
    QVERIFY(!fs::exists(card.path() / "time.cfg"));
    // The one entry is the setup.xml folder itself, so a partial or temporary file left by the
    // failed save would raise the count.
    QCOMPARE(std::distance(fs::directory_iterator(card.path()), fs::directory_iterator()), 1);

    // A card pulled out: asked whether to create the file, then told that it cannot be.
    boxTexts_.clear();
    // Yes answers the question whether to create the file; the error after it finds the list empty
    // and gets OK.
    answers_ = {CMsgBoxDlg::kIdYes};
    fs::remove_all(card.path());
    ClickAt(dialog.get(), Centre(kSave));
    QTRY_COMPARE(boxTexts_.size(), 2);
    QCOMPARE(boxTexts_.join('|'), QString("The file is not available.|The file is not available."));
    QVERIFY(dialog->isVisible());
    // Agreeing to create the file must not bring back the card's folder.
    QVERIFY(!fs::exists(card.path()));
    dialog->reject();
  }

  // A read-only file is replaced only when the user says so, and is then writable again.
  void AReadOnlyFileIsReplacedOnlyAfterAsking() {
    if (::geteuid() == 0) QSKIP("permission bits do not bind the superuser");
    test::TempDir card;
    std::string before;
    auto dialog = OpenOnCopy(card, "second_set.xml", before);
    QVERIFY(dialog);
    const fs::path file = card.path() / "setup.xml";
    // Made read-only after loading, so that only the save meets the restriction.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ClickAt(dialog.get(), OptionPoint(1150));
    answers_ = {CMsgBoxDlg::kIdNo};
    ClickAt(dialog.get(), Centre(kSave));
    QTRY_COMPARE(boxTexts_.size(), 1);
    QCOMPARE(boxTexts_.front(), QString("The file is not available."));
    QVERIFY(dialog->isVisible());
    // Answering No leaves the file byte for byte as it was and the dialog open, so the same edit
    // can be saved again below.
    QCOMPARE(test::ReadBytes(file), before);
    answers_ = {CMsgBoxDlg::kIdYes};
    ClickAt(dialog.get(), Centre(kSave));
    QTRY_VERIFY(!dialog->isVisible());
    // The list has not been cleared since the first attempt and now also holds the repeated
    // question, so only its last entry is compared.
    QCOMPARE(boxTexts_.last(), QString("The setting file is saved."));
    QVERIFY(test::ReadBytes(file).find("\"HIGH\"") != std::string::npos);
    QVERIFY((fs::status(file).permissions() & fs::perms::owner_write) != fs::perms::none);
  }

  // The fixture's quality is "1" and the default is "3", so it shows at once whether the defaults
  // were applied. Answering No must leave "1", and Yes must give "3".
  void DefaultAskesAndCancelWritesNothing() {
    test::TempDir card;
    std::string before;
    auto dialog = OpenOnCopy(card, "second_set.xml", before);
    QVERIFY(dialog);
    QCOMPARE(dialog->Setup().get(SetupItem::VideoQuality), std::string("1"));

    answers_ = {CMsgBoxDlg::kIdNo};
    ClickAt(dialog.get(), Centre(kDefault));
    QTRY_COMPARE(boxTexts_.size(), 1);
    QCOMPARE(boxTexts_.front(), QString("Do you want to default the settings?"));
    QCOMPARE(dialog->Setup().get(SetupItem::VideoQuality), std::string("1"));

    answers_ = {CMsgBoxDlg::kIdYes};
    ClickAt(dialog.get(), Centre(kDefault));
    // Counts both questions, because the list is not cleared between the two clicks.
    QTRY_COMPARE(boxTexts_.size(), 2);
    QCOMPARE(dialog->Setup().get(SetupItem::VideoQuality), std::string("3"));
    QVERIFY(!dialog->GetDlgItem(1150)->isEnabled());                               // High selected again
    QCOMPARE(dialog->Setup().get(SetupItem::ModelName), std::string("VZ-2 R&D"));  // identity kept
    ShowPage(*dialog, kPageSecurity);
    QCOMPARE(Label(*dialog, 1105), QString("500"));

    ClickAt(dialog.get(), Centre(kCancel));
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    // The defaults changed only the setup in memory; the file is touched by saving alone, so
    // Cancel leaves its bytes as they were.
    QCOMPARE(test::ReadBytes(card.path() / "setup.xml"), before);
    QVERIFY(!fs::exists(card.path() / "time.cfg"));
  }

  // Only Backspace, Escape, Left, Right, Delete and digits reach the controls; Escape cancels.
  void KeysAreFiltered() {
    test::TempDir card;
    std::string before;
    auto dialog = OpenOnCopy(card, "first_set.xml", before);
    QVERIFY(dialog);
    auto* high = qobject_cast<CxSkinButton*>(dialog->GetDlgItem(1150));
    // A copy, so that a change made by one of the keys below shows up in the comparison.
    const DeviceSetup shown = dialog->Setup();
    // Qt normally lets Return press a dialog's default button and Space press the focused button.
    // The keys are therefore sent to the dialog and to a button, and neither way may close the
    // window or change a setting.
    for (QWidget* target : {static_cast<QWidget*>(dialog.get()), static_cast<QWidget*>(high)}) {
      for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_A, Qt::Key_Tab, Qt::Key_Up}) {
        QTest::keyClick(target, Qt::Key(key));
        QVERIFY(dialog->isVisible());
      }
    }
    QVERIFY(dialog->Setup() == shown);
    // A digit and an arrow key are let through, but with no edit field in use they must not close
    // the dialog either.
    QTest::keyClick(dialog.get(), Qt::Key_5);
    QTest::keyClick(dialog.get(), Qt::Key_Left);
    QVERIFY(dialog->isVisible());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(test::ReadBytes(card.path() / "setup.xml"), before);
    // Escape gives up the dialog without asking anything.
    QVERIFY(boxTexts_.isEmpty());
  }

  void PagesShowTheirControlsAndTheMenuMarksTheCurrentOne() {
    test::TempDir card;
    auto dialog = OpenOn(card.card());
    QVERIFY(dialog);
    for (const PageButton& entry : kPageButtons) {
      ShowPage(*dialog, entry.page);
      for (const PageButton& other : kPageButtons)
        QCOMPARE(dialog->GetDlgItem(other.id)->isEnabled(), other.page != entry.page);
      QCOMPARE(dialog->GetDlgItem(1114)->isVisible(), entry.page == kPageTime);
      QCOMPARE(dialog->GetDlgItem(1105)->isVisible(), entry.page == kPageSecurity);
      QVERIFY(!dialog->GetDlgItem(kIdLanguageSelect)->isVisible());
      QVERIFY(!dialog->GetDlgItem(1159));
      CheckTextsFit(*dialog, entry.caption->in(kLanguageEnglish).data());
      MaybeScreenshot(dialog.get(), QStringLiteral("config-en-page%1").arg(entry.page));
    }
    // The selected option is drawn in the highlight colour, the others are not.
    ShowPage(*dialog, kPageSystem);
    const auto amber = [&dialog](int id) {
      int count = 0;
      const QImage face = test::ScreenPixels(dialog->GetDlgItem(id));
      for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x) {
          const QColor c = face.pixelColor(x, y);
          if (c.red() > 200 && c.green() > 150 && c.blue() < 90) ++count;
        }
      return count;
    };

    QTRY_VERIFY(amber(1150) > 20);
    QCOMPARE(amber(1151), 0);
    // Toggles: a click on the off face turns the item on and shows the on face.
    ShowPage(*dialog, kPageSensor);
    QVERIFY(dialog->GetDlgItem(1172)->isVisible());
    ClickAt(dialog.get(), Centre(TogglePlace(3)));
    QCOMPARE(dialog->Setup().get(SetupItem::ParkingMotionEnable), std::string("0"));
    QVERIFY(dialog->GetDlgItem(1169)->isVisible() && !dialog->GetDlgItem(1172)->isVisible());
    ClickAt(dialog.get(), Centre(TogglePlace(3)));
    QCOMPARE(dialog->Setup().get(SetupItem::ParkingMotionEnable), std::string("1"));
    // The battery switch moves the voltages and the scales.
    ShowPage(*dialog, kPageProtection);
    ClickAt(dialog.get(), OptionPoint(1193));
    QCOMPARE(Label(*dialog, 1198) + " " + Label(*dialog, 1199) + " " + Label(*dialog, 1200), QString("24.0 24.3 24.2"));
    MaybeScreenshot(dialog.get(), QStringLiteral("config-en-page4-24v"));
    ClickAt(dialog.get(), OptionPoint(1192));
    QCOMPARE(Label(*dialog, 1198) + " " + Label(*dialog, 1199) + " " + Label(*dialog, 1200), QString("12.0 12.3 12.2"));
    // The LCD group: a duration button turns the screen auto-off on.
    ShowPage(*dialog, kPageSystem);
    ClickAt(dialog.get(), Centre(TogglePlace(4)));
    QCOMPARE(dialog->Setup().get(SetupItem::ScreenAutoOff), std::string("0"));
    ClickAt(dialog.get(), OptionPoint(1229));
    QCOMPARE(dialog->Setup().get(SetupItem::ScreenAutoOff), std::string("1"));
    QCOMPARE(dialog->Setup().get(SetupItem::ScreenAutoOffTime), std::string("180"));
    QVERIFY(dialog->GetDlgItem(kLcdToggleOn)->isVisible());
    dialog->reject();
  }

  // A press on the background (not on a control) drags the window.
  void TheBackgroundDragsTheWindow() {
    test::TempDir card;
    auto dialog = OpenOn(card.card());
    QVERIFY(dialog);
    const QPoint start(600, 400);  // an empty row of the System Settings page
    // A control at this point would take the press itself and the window would not be dragged.
    QCOMPARE(dialog->childAt(start), nullptr);
    const QPoint before = dialog->pos();
    // The local position is worked out anew for each event because the window moves in between.
    // The press is at (600, 400) and the move at (560, 425); once the window has followed by (-40,
    // 25), the release is at (600, 400) again.
    const auto send = [&dialog](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
      QMouseEvent event(type, dialog->mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
      QApplication::sendEvent(dialog.get(), &event);
    };
    const QPoint grab = dialog->mapToGlobal(start);
    send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
    send(QEvent::MouseMove, grab + QPoint(-40, 25), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, grab + QPoint(-40, 25), Qt::NoButton);
    // The window system may apply a move later, so the position is waited for.
    QTRY_COMPARE(dialog->pos(), before + QPoint(-40, 25));
    dialog->reject();
  }

  void OtherLanguagesFitTheirBoxes_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("Korean") << kLanguageKorean;
    QTest::newRow("Russian") << kLanguageRussian;
  }
  void OtherLanguagesFitTheirBoxes() {
    QFETCH(int, language);
    test::TempDir card;
    auto dialog = OpenOn(card.card(), language);
    QVERIFY(dialog);
    // Texts are measured only while visible, so each page has to be brought up in each language.
    for (const PageButton& entry : kPageButtons) {
      ShowPage(*dialog, entry.page);
      CheckTextsFit(*dialog, QTest::currentDataTag());
      MaybeScreenshot(dialog.get(), QStringLiteral("config-%1-page%2").arg(QTest::currentDataTag()).arg(entry.page));
    }
    dialog->reject();
  }

  // Without a folder the dialog asks for one first; giving none closes it.
  void AFolderIsAskedForFirst() {
    test::TempDir card;
    std::vector<std::string> stored;
    QStringList starts;
    // The empty folder name makes Open() ask for one. The lambdas below refer to card, stored and
    // starts, which are declared earlier and so outlive the dialog.
    CConfigExDlg dialog(nullptr, Context(), "");
    dialog.SetFolderStore([&](const std::string& folder) { stored.push_back(folder); });
    dialog.SetFolderChooser([&](const QString& start) {
      starts << start;
      // An empty string is how the chooser reports that the user cancelled.
      return QString();
    });
    QVERIFY(!dialog.Open());
    QCOMPARE(boxTexts_.join('|'), QString("Select folder to save the settings."));
    // A cancelled choice must not be stored.
    QVERIFY(stored.empty());
    // Before any choice of this run, the browser opens at the card, where the camera's
    // settings file lies.
    dialog.SetCardFolder(card.card());
    QVERIFY(!dialog.Open());
    QCOMPARE(starts.last(), PathToQString(card.path()));

    fs::copy_file(Fixture("second_set.xml"), card.path() / "setup.xml");
    dialog.SetFolderChooser([&](const QString& start) {
      starts << start;
      return PathToQString(card.path());
    });
    // The same dialog is opened again after two refusals, so a failed Open() has to leave it
    // usable.
    QVERIFY(dialog.Open());
    QCOMPARE(dialog.ConfigFolder(), card.card());
    QCOMPARE(stored, std::vector<std::string>{card.card()});
    // "1" is the fixture's quality and not the default "3", which proves that the file in the
    // chosen folder was read.
    QCOMPARE(dialog.Setup().get(SetupItem::VideoQuality), std::string("1"));
    // PATH opens the browser where the last choice was made; cancelling it changes nothing.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.SetFolderChooser([&](const QString& start) {
      starts << start;
      return QString();
    });
    ClickAt(&dialog, Centre(kPath));
    QCOMPARE(starts.last(), PathToQString(card.path()));
    QCOMPARE(dialog.ConfigFolder(), card.card());
    // Still the single entry of the first choice: cancelling the browser stores nothing.
    QCOMPARE(stored.size(), std::size_t(1));
    dialog.reject();
  }

  void TheZonePickerShowsAndSetsTheZone() {
    test::TempDir card;
    // The zone is written without a sign here, so the checks below can tell text kept as read from
    // text written anew.
    card.WriteFile("setup.xml", "<setup><item id=\"GMT\" value=\"09\"/></setup>");
    auto dialog = OpenOn(card.card());
    QVERIFY(dialog);
    ShowPage(*dialog, kPageTime);
    MaybeScreenshot(dialog.get(), QStringLiteral("config-en-time"));
    // The current zone is highlighted; Escape leaves everything as it was.
    QColor current, other;
    pickerAction_ = [&](QWidget* picker) {
      auto* list = static_cast<CTimeZoneExDlg*>(picker);
      MaybeScreenshot(list, QStringLiteral("timezone-picker-en"));
      QCOMPARE(list->RowCount(), 26);
      for (int row = 0; row < 26; ++row) {
        CxSkinButton* button = list->RowButton(row);
        QVERIFY(QFontMetrics(button->font()).horizontalAdvance(button->text()) <= button->width() - 4);
      }
      // Row 21 is -12 + 21 = +9, the card's zone. Row 0 begins with the same dot, so the dot does
      // not mark the current zone.
      QCOMPARE(list->RowButton(21)->text(), QString("● [GMT +09:00] Asia / Seoul"));
      QCOMPARE(list->RowButton(0)->text(), QString("● [GMT -12:00] Pacific / Kwajalein"));
      QCOMPARE(ControlId(list->RowButton(0)), 1112);
      const QRect row = list->RowButton(21)->geometry();
      // Rows are 20 pixels high and start at y = 10, so row 21 begins at 10 + 420 = 430. The
      // clicks below use the same sum plus 10 to hit the middle of a row.
      QCOMPARE(row, QRect(10, 10 + 20 * 21, 260, 20));
      // Return must leave the picker open, while Escape closes it without a choice.
      QTest::keyClick(list, Qt::Key_Return);
      QVERIFY(list->isVisible());
      QTest::keyClick(list, Qt::Key_Escape);
    };
    ClickAt(dialog.get(), Centre(kZoneSelect));
    // Shows that the picker really opened; without it the unchanged zone below would prove
    // nothing.
    QTRY_VERIFY(!pickerAction_);
    QCOMPARE(dialog->Setup().get(SetupItem::TimeZone), std::string("09"));
    // The zone already set leaves the text as read.
    pickerAction_ = [](QWidget* picker) { ClickAt(picker, QPoint(30, 10 + 20 * 21 + 10)); };
    ClickAt(dialog.get(), Centre(kZoneSelect));
    QCOMPARE(dialog->Setup().get(SetupItem::TimeZone), std::string("09"));
    // Row 7 is -12 + 7 = -5, stored as "-05" with a sign and two digits.
    pickerAction_ = [](QWidget* picker) { ClickAt(picker, QPoint(30, 10 + 20 * 7 + 10)); };
    ClickAt(dialog.get(), Centre(kZoneSelect));
    QCOMPARE(dialog->Setup().get(SetupItem::TimeZone), std::string("-05"));
    dialog->reject();
  }

  void TheLanguagePickerChoosesTheDeviceLanguage() {
    {
      // With Korean texts the first row bears the language's own name, while the English picker
      // below shows the code KOR. The block ends this picker before the dialog is opened.
      CLanguageDlg picker(nullptr, Context(kLanguageKorean), "ENG");
      QCOMPARE(picker.RowButton(0)->text(), QString("한국어"));
    }
    test::TempDir card;
    auto dialog = OpenOn(card.card());
    QVERIFY(dialog);
    // The button is hidden by default, and ClickAt could not find it without this call.
    dialog->SetDeviceLanguageOffered(true);
    QVERIFY(dialog->GetDlgItem(kIdLanguageSelect)->isVisible());
    pickerAction_ = [](QWidget* picker) {
      auto* list = static_cast<CLanguageDlg*>(picker);
      QCOMPARE(list->RowCount(), 6);
      QCOMPARE(list->RowButton(0)->text(), QString("KOR"));
      QCOMPARE(list->RowButton(5)->text(), QString("JPN"));
      MaybeScreenshot(list, QStringLiteral("language-picker-en"));
      // Row 2 spans y = 50 to 70, so the click at 10 + 40 + 10 = 60 hits its middle.
      ClickAt(picker, QPoint(30, 10 + 20 * 2 + 10));  // RUS
    };
    ClickAt(dialog.get(), Centre(kLanguageSelect));
    QTRY_VERIFY(!pickerAction_);
    QCOMPARE(dialog->Setup().get(SetupItem::DeviceLanguage), std::string("RUS"));
    // The choice must reach both the setup and the box that shows the code on the dialog.
    QCOMPARE(EditAt(*dialog, kLanguageCode), QString("RUS"));
    // Escape keeps the code.
    pickerAction_ = [](QWidget* picker) { QTest::keyClick(picker, Qt::Key_Escape); };
    ClickAt(dialog.get(), Centre(kLanguageSelect));
    QCOMPARE(dialog->Setup().get(SetupItem::DeviceLanguage), std::string("RUS"));
    dialog->reject();
  }
};

}  // namespace vizo

// Supplies main() with a QApplication, which the widgets need, and runs the private slots as
// tests. The class has Q_OBJECT in a .cpp file, so the moc file has to be included after it.
QTEST_MAIN(vizo::ConfigDialogTest)
#include "ConfigDialogTest.moc"
