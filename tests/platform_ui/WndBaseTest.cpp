// The window layer: control ids and notification routing, timers by id, dragging by the client
// area, background and logo painting, finding a window by caption, and the font set.

#include "platform/ControlId.h"
#include "platform/ControlNotify.h"
#include "platform/UiFonts.h"
#include "platform/WndBase.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <utility>
#include <vector>

namespace vizo::test {

namespace {

// Records each callback in the order it came, so a test can compare whole lists and notice a call
// too many as well as a missing one.
class CTestWnd : public CWndBase {
 public:
  using CWndBase::CWndBase;
  void OnControlNotify(int msg, int id) override { notes.emplace_back(msg, id); }
  void OnCommand(int id) override { commands.push_back(id); }
  void OnTimer(int id) override {
    fired.push_back(id);
    // Stopping the timer from inside its own callback must work, and must leave the other timers
    // running.
    if (id == 1) KillTimer(1);  // a one-shot kills itself first
  }
  std::vector<std::pair<int, int>> notes;
  std::vector<int> commands;
  std::vector<int> fired;
};

// Delivers the event directly and returns once it is handled, so the caller can check the window
// at once. The real pointer does not move; the caller must pass local and global positions that
// agree. A move names no button as its cause and tells only through buttons what is held down.
void SendMouse(QWidget* w, QEvent::Type type, QPoint local, QPoint global, Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(local), QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                    buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

}  // namespace

// Qt Test runs each private slot as a test of its own. A slot whose name ends in _data runs before
// its namesake and fills the table of rows that the namesake is then called with, one row at a
// time.
class WndBaseTest : public QObject {
  Q_OBJECT
 private slots:
  void notificationsReachTheNearestWindow() {
    CTestWnd wnd;
    auto* panel = new QWidget(&wnd);  // plain container between control and window
    auto* control = new QWidget(panel);
    SetControlId(control, 27000);
    QCOMPARE(ControlId(control), 27000);
    QCOMPARE(ControlId(panel), kNoControlId);
    NotifyParent(control, kNotifyStaticClicked);
    SendCommand(control);
    // 1224 is 0x4C8, the value of kNotifyStaticClicked. The panel has no id and is no CWndBase, so
    // both calls must climb past it to reach the window, still carrying the control's id.
    QCOMPARE(wnd.notes, (std::vector<std::pair<int, int>>{{1224, 27000}}));
    QCOMPARE(wnd.commands, std::vector<int>{27000});
    QCOMPARE(wnd.GetDlgItem(27000), control);
    QCOMPARE(wnd.GetDlgItem(1), nullptr);
    QWidget orphan;
    NotifyParent(&orphan, kNotifyStaticClicked);  // no window above: nothing happens
  }

  // The expected values are written out as numbers, so that inserting or reordering a constant
  // fails here instead of silently shifting the ones after it.
  void notificationNumbersAreStable() {
    QCOMPARE(int(kNotifyStaticClicked), 0x4C8);
    QCOMPARE(int(kNotifyButtonHover), 0x4D2);
    QCOMPARE(int(kNotifyButtonNormal), 0x4D3);
    QCOMPARE(int(kNotifySliderHover), 0x4DD);
    QCOMPARE(int(kNotifySliderLeave), 0x4E1);
    QCOMPARE(int(kNotifyRadioUncheck), 1280);
  }

  void timersById() {
    CTestWnd wnd;
    // A period of 0 fires as soon as the event loop is free, which keeps the test short.
    wnd.SetTimer(1, 0);
    wnd.SetTimer(2, 0);
    wnd.SetTimer(3, 0);
    wnd.KillTimer(3);
    wnd.KillTimer(99);  // unknown ids are ignored
    // No events have been processed since the timers were set, so timer 1 has had no chance to
    // stop itself yet.
    QVERIFY(wnd.IsTimerActive(1) && wnd.IsTimerActive(2) && !wnd.IsTimerActive(3));
    // Timer 1 fires once and timer 3 not at all, so at least two of the three calls must come from
    // timer 2.
    QTRY_VERIFY(wnd.fired.size() >= 3);
    QCOMPARE(std::count(wnd.fired.begin(), wnd.fired.end(), 1), 1);   // killed itself
    QVERIFY(std::count(wnd.fired.begin(), wnd.fired.end(), 2) >= 2);  // keeps running
    QCOMPARE(std::count(wnd.fired.begin(), wnd.fired.end(), 3), 0);
    wnd.SetTimer(2, 60000);  // restarting replaces the old period
    QVERIFY(wnd.IsTimerActive(2));
  }

  void clientAreaDragsTheWindow() {
    CTestWnd wnd;
    wnd.setGeometry(100, 100, 300, 150);
    wnd.SetClientIsCaption(true);
    wnd.show();
    // Read after show(), because the window system may place the window elsewhere than
    // setGeometry() asked.
    const QPoint start = wnd.pos();
    SendMouse(&wnd, QEvent::MouseButtonPress, {10, 10}, start + QPoint(10, 10), Qt::LeftButton);
    SendMouse(&wnd, QEvent::MouseMove, {40, 30}, start + QPoint(40, 30), Qt::LeftButton);
    SendMouse(&wnd, QEvent::MouseButtonRelease, {40, 30}, start + QPoint(40, 30), Qt::NoButton);
    // The pointer went from (10, 10) to (40, 30), so the window moves by the difference, (30, 20).
    QCOMPARE(wnd.pos(), start + QPoint(30, 20));
    wnd.SetClientIsCaption(false);
    SendMouse(&wnd, QEvent::MouseButtonPress, {10, 10}, wnd.pos() + QPoint(10, 10), Qt::LeftButton);
    SendMouse(&wnd, QEvent::MouseMove, {90, 90}, wnd.pos() + QPoint(90, 90), Qt::LeftButton);
    // With the caption behaviour off, the same kind of drag must leave the window where the first
    // one put it.
    QCOMPARE(wnd.pos(), start + QPoint(30, 20));
  }

  void backgroundAndLogo() {
    CTestWnd wnd;
    wnd.resize(40, 30);
    QPixmap background(40, 30);
    background.fill(QColor(25, 41, 47));
    QPixmap logo(10, 5);
    logo.fill(QColor(255, 204, 0, 128));
    wnd.SetBackground(background);
    // grab() renders the widget into a pixmap without the window being shown.
    QImage painted = wnd.grab().toImage();
    QCOMPARE(QColor(painted.pixel(20, 2)), QColor(25, 41, 47));
    // The logo covers x 5 to 14 and y 5 to 9, so the pixel (6, 6) lies inside it and (20, 20)
    // outside.
    wnd.SetLogo(logo, QPoint(5, 5));
    painted = wnd.grab().toImage();
    const QColor blended(painted.pixel(6, 6));
    // Alpha 128 is about half: 255 * 0.5 + 25 * 0.5 gives a red of about 140. The wide range
    // allows for rounding and still rules out a logo drawn opaque or not at all.
    QVERIFY(blended.red() > 100 && blended.red() < 200);  // half-transparent over the background
    QCOMPARE(QColor(painted.pixel(20, 20)), QColor(25, 41, 47));
    wnd.SetLogo(QPixmap(), QPoint(5, 5));  // a missing logo leaves the background alone
    QCOMPARE(QColor(wnd.grab().toImage().pixel(6, 6)), QColor(25, 41, 47));
  }

  void findWindowAndOwner() {
    QWidget owner;
    CTestWnd box(&owner, CWndBase::Kind::TopLevel);
    box.setWindowTitle(QStringLiteral("VizoViewer MSG BOX"));
    QCOMPARE(CWndBase::FindTopLevelWindow(QStringLiteral("VizoViewer MSG BOX")), nullptr);  // not open
    box.show();
    QCOMPARE(CWndBase::FindTopLevelWindow(QStringLiteral("VizoViewer MSG BOX")), &box);
    // The caption must match in full; the beginning of an open window's title is not enough.
    QCOMPARE(CWndBase::FindTopLevelWindow(QStringLiteral("VizoViewer")), nullptr);
    box.EnableOwner(false);
    QVERIFY(!owner.isEnabled());
    // Qt disables child widgets together with their parent. The box stays usable because a
    // TopLevel window keeps its owner without being its Qt child, as windowKinds() checks.
    QVERIFY(box.isEnabled());  // a top-level box is not disabled with its owner
    box.EnableOwner(true);
    QVERIFY(owner.isEnabled());
  }

  void windowKinds() {
    // The owner is declared first so that it is destroyed last. A Qt parent deletes the children
    // it still has, which would be fatal for children living on the stack.
    QWidget owner;
    CTestWnd child(&owner, CWndBase::Kind::Child);
    QVERIFY(!child.isWindow());
    QCOMPARE(child.parentWidget(), &owner);
    CTestWnd owned(&owner);
    QVERIFY(owned.isWindow());
    QCOMPARE(owned.parentWidget(), &owner);
    QVERIFY(owned.windowFlags() & Qt::FramelessWindowHint);
    CTestWnd top(&owner, CWndBase::Kind::TopLevel);
    QVERIFY(top.isWindow());
    QCOMPARE(top.parentWidget(), nullptr);
    QCOMPARE(top.Owner(), &owner);
    CTestWnd main(nullptr, CWndBase::Kind::Main);
    QCOMPARE(main.windowType(), Qt::Window);  // an application window, not a dialog
    QVERIFY(main.windowFlags() & Qt::FramelessWindowHint);
    CTestWnd satellite(&main, CWndBase::Kind::Satellite);
    QVERIFY(satellite.isWindow());
    QCOMPARE(satellite.parentWidget(), &main);
  }

  // Escape and Enter close only real dialogs. A panel or the main window must not vanish when
  // one of them is pressed on it or on a control inside it.
  void dialogKeys_data() {
    // The kind and the key travel as int, which the test table can hold without registering the
    // enum as a metatype.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("result");
    const std::pair<const char*, CWndBase::Kind> kinds[] = {{"owned dialog", CWndBase::Kind::Owned},
                                                            {"top-level dialog", CWndBase::Kind::TopLevel},
                                                            {"child panel", CWndBase::Kind::Child},
                                                            {"main window", CWndBase::Kind::Main},
                                                            {"satellite", CWndBase::Kind::Satellite}};
    for (const auto& [name, kind] : kinds) {
      // Only these two kinds may close. For the others the result column is filled in but not
      // compared.
      const bool dialog = kind == CWndBase::Kind::Owned || kind == CWndBase::Kind::TopLevel;
      QTest::addRow("%s, escape", name) << int(kind) << int(Qt::Key_Escape) << dialog << int(QDialog::Rejected);
      QTest::addRow("%s, enter", name) << int(kind) << int(Qt::Key_Return) << dialog << int(QDialog::Accepted);
      QTest::addRow("%s, keypad enter", name) << int(kind) << int(Qt::Key_Enter) << dialog << int(QDialog::Accepted);
    }
  }

  void dialogKeys() {
    QFETCH(int, kind);
    QFETCH(int, key);
    QFETCH(bool, closes);
    QFETCH(int, result);
    CTestWnd main(nullptr, CWndBase::Kind::Main);  // the owner, and the parent of a child panel
    CTestWnd wnd(&main, static_cast<CWndBase::Kind>(kind));
    auto* ok = new QPushButton("OK", &wnd);  // Enter presses the default button of a dialog
    ok->setDefault(true);
    // Enter gets its Accepted result by this route: the dialog clicks its default button, and the
    // click calls accept(). Escape needs no button and ends in Rejected.
    connect(ok, &QPushButton::clicked, &wnd, &QDialog::accept);
    auto* control = new QWidget(&wnd);
    control->setFocusPolicy(Qt::StrongFocus);
    main.show();
    wnd.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // The key goes to the inner control first and then to the window itself. A dialog should close
    // at the first press, which ends the loop; a window that must stay open has to survive both.
    for (QWidget* target : {static_cast<QWidget*>(control), static_cast<QWidget*>(&wnd)}) {
      if (!wnd.isVisible()) break;
      QTest::keyClick(target, static_cast<Qt::Key>(key));
    }
    QCOMPARE(!wnd.isVisible(), closes);
    QVERIFY(main.isVisible());
    // A window that did not close has no result to compare.
    if (closes) QCOMPARE(wnd.result(), result);
  }

  // The same role can differ in size by language: Normal is 13 pixels for language 1 but 12 for
  // language 4.
  void fontSet_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::newRow("normal") << 1 << int(FontRole::Normal) << 13 << false;
    QTest::newRow("large bold") << 1 << int(FontRole::LargeBold) << 15 << true;
    QTest::newRow("small normal") << 0 << int(FontRole::SmallNormal) << 10 << false;
    QTest::newRow("russian normal is smaller") << 4 << int(FontRole::Normal) << 12 << false;
  }

  void fontSet() {
    QFETCH(int, language);
    QFETCH(int, role);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    const CUiFonts fonts(language);
    const QFont& f = fonts.Get(static_cast<FontRole>(role));
    QCOMPARE(f.pixelSize(), pixels);
    QCOMPARE(f.bold(), bold);
    // QFontInfo describes the font that was really matched, not the one requested, so this also
    // depends on the fonts installed on the machine.
    QVERIFY(QFontInfo(f).family().contains(QStringLiteral("Liberation Sans")));  // Arial stand-in
  }
};

}  // namespace vizo::test

// Supplies main() with the application object. The moc output is included below it because a
// Q_OBJECT class declared in a .cpp file needs its generated code in the same file.
QTEST_MAIN(vizo::test::WndBaseTest)
#include "WndBaseTest.moc"
