#include "ButtonTest.h"

#include "RecordingWnd.h"
#include "platform/ControlNotify.h"
#include "skin/SkinImages.h"
#include "skin/xSkinButton.h"

#include <QTest>

namespace vizo::test {

namespace {
// The button is a child of wnd, which deletes it, so wnd must outlive every use of the pointer. An
// image id of 0 means there is no picture for that state.
CxSkinButton* MakeButton(CRecordingWnd& wnd, int id, bool allImages, CxSkinButton::Kind kind = CxSkinButton::kPush) {
  auto* b = new CxSkinButton(&wnd, id, kind);
  if (allImages)
    b->SetImages(2156, 2157, 2158, 2155, QRect(10, 10, 23, 16));
  else
    b->SetImages(2156, 0, 0, 0, QRect(10, 10, 23, 16));
  return b;
}

// Draws the button once, as a paint request would.
void Paint(QWidget* w) { w->grab(); }

// The button as its paint code draws it equals the top-left of the picture (plain drawing, no
// caption). These tests run on the offscreen platform, where there is no screen to read: the
// button is drawn into an image of its own size on purpose.
bool Shows(CxSkinButton* b, int picture) {
  QImage drawn(b->size(), QImage::Format_ARGB32_Premultiplied);
  drawn.fill(Qt::transparent);
  b->render(&drawn);
  const QImage expected = LoadSkinImage(picture).copy(b->rect()).convertToFormat(drawn.format());
  return drawn == expected;
}

enum class State { Normal, Hover, Pressed, Checked, Disabled };

void PutInState(CxSkinButton* b, State state) {
  switch (state) {
    case State::Normal:
      break;
    case State::Hover:
      Move(b, {5, 5}, false);
      break;
    case State::Pressed:
      Press(b, {5, 5});
      break;
    case State::Checked:
      b->SetCheck(true);
      break;
    case State::Disabled:
      b->setEnabled(false);
      break;
  }
}
}  // namespace

void ButtonTest::kindFromStyle_data() {
  QTest::addColumn<unsigned>("style");
  QTest::addColumn<int>("kind");
  QTest::newRow("push") << 0x0u << int(CxSkinButton::kPush);
  QTest::newRow("default push") << 0x1u << int(CxSkinButton::kPush);
  QTest::newRow("auto check box") << 0x3u << int(CxSkinButton::kCheckBox);
  QTest::newRow("auto radio") << 0x9u << int(CxSkinButton::kRadio);
  QTest::newRow("plain radio is not auto") << 0x4u << int(CxSkinButton::kPush);
  // 0xB contains all the bits of 0x3 and of 0x9, so both patterns match and the order of the tests
  // in KindFromStyle decides.
  QTest::newRow("check bits win over radio bits") << 0xBu << int(CxSkinButton::kCheckBox);
}

void ButtonTest::kindFromStyle() {
  QFETCH(unsigned, style);
  QFETCH(int, kind);
  QCOMPARE(int(CxSkinButton::KindFromStyle(style)), kind);
}

void ButtonTest::hoverPressAndLeaveSendTheirMessages() {
  CRecordingWnd wnd;
  CxSkinButton* b = MakeButton(wnd, 1042, true);
  wnd.show();
  Paint(b);
  QCOMPARE(wnd.Count(kNotifyButtonNormal), 1);
  QCOMPARE(wnd.Count(kNotifyButtonHover), 0);

  Move(b, {5, 5}, false);
  QVERIFY(b->IsHover());
  Paint(b);
  QCOMPARE(wnd.Count(kNotifyButtonHover), 1);

  Press(b, {5, 5});
  QVERIFY(b->isDown());
  QVERIFY(!b->IsHover());  // the pressed face replaces the hover face
  Paint(b);
  // The pressed face sends the hover note too, so the count goes from 1 to 2 although IsHover is
  // already false.
  QCOMPARE(wnd.Count(kNotifyButtonHover), 2);
  Release(b, {5, 5});
  QCOMPARE(wnd.commands, std::vector<int>{1042});

  wnd.Clear();
  QEvent leave(QEvent::Leave);
  // No Paint follows: the leave event itself has to send the normal note.
  QApplication::sendEvent(b, &leave);
  QVERIFY(!b->IsHover());
  QCOMPARE(wnd.Count(kNotifyButtonNormal), 1);
  QCOMPARE(wnd.notes.front().second, 1042);
}

// The button is taken through hover, press and disabled with no pictures for them. It must fall
// back to the normal picture and send no hover note.
void ButtonTest::onlyNormalImageNeverSendsHover() {
  CRecordingWnd wnd;
  CxSkinButton* b = MakeButton(wnd, 7, false);
  wnd.show();
  Move(b, {5, 5}, false);
  Paint(b);
  Press(b, {5, 5});
  Paint(b);
  Release(b, {5, 5});
  b->setEnabled(false);
  Paint(b);
  QCOMPARE(wnd.Count(kNotifyButtonHover), 0);
  // Every state shows the normal picture.
  QCOMPARE(b->grab().toImage(), QPixmap(LoadSkinBitmap(2156)).toImage().convertToFormat(b->grab().toImage().format()));
}

void ButtonTest::doubleClickGivesTwoCommands() {
  CRecordingWnd wnd;
  CxSkinButton* b = MakeButton(wnd, 1044, true);
  wnd.show();
  // The second click of a fast pair arrives as a double click instead of a press.
  Press(b, {5, 5});
  Release(b, {5, 5});
  // Qt sends this event in place of the second press. If the button ignored it, the release after
  // it would have no press to complete and one command would be lost.
  SendMouse(b, QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton, Qt::LeftButton);
  Release(b, {5, 5});
  QCOMPARE(wnd.commands.size(), 2u);
}

void ButtonTest::dragOffCancels() {
  CRecordingWnd wnd;
  CxSkinButton* b = MakeButton(wnd, 1044, true);
  wnd.show();
  Press(b, {5, 5});
  QVERIFY(b->isDown());
  // The button is 23 x 16, so (60, 60) is well outside it. The last argument says that the mouse
  // button is held.
  Move(b, {60, 60}, true);
  QVERIFY(!b->isDown());
  Move(b, {6, 6}, true);
  QVERIFY(b->isDown());  // back over it while held
  // Goes off again before the release, because a release over the button would send the command.
  Move(b, {60, 60}, true);
  Release(b, {60, 60});
  QVERIFY(wnd.commands.empty());
  QVERIFY(!b->isDown());
  wnd.Clear();
  Paint(b);
  QCOMPARE(wnd.Count(kNotifyButtonNormal), 1);
}

void ButtonTest::checkBoxToggles() {
  CRecordingWnd wnd;
  CxSkinButton* b = MakeButton(wnd, 5, true, CxSkinButton::kCheckBox);
  wnd.show();
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
  QVERIFY(b->GetCheck());
  // The key event goes straight to the button, so it needs no keyboard focus here.
  QTest::keyClick(b, Qt::Key_Space);
  QVERIFY(!b->GetCheck());
  CxSkinButton* push = MakeButton(wnd, 6, true);
  push->SetCheck(true);
  QVERIFY(!push->GetCheck());  // push buttons never stay checked
}

void ButtonTest::radioGroupUnchecksOnlyItsGroup() {
  CRecordingWnd wnd;
  CxSkinButton* a = MakeButton(wnd, 1, true, CxSkinButton::kRadio);
  CxSkinButton* b = MakeButton(wnd, 2, true, CxSkinButton::kRadio);
  CxSkinButton* other = MakeButton(wnd, 3, true, CxSkinButton::kRadio);
  other->SetGroup(1);
  // MakeButton puts each button at (10, 10), so two of them are moved to keep the three from
  // overlapping.
  b->move(40, 10);
  other->move(80, 10);
  wnd.show();
  a->SetCheck(true);
  other->SetCheck(true);
  // Delivers what the SetCheck calls posted, so that only the click can uncheck the first button
  // later.
  QCoreApplication::processEvents();
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
  QCoreApplication::processEvents();  // the uncheck is posted
  QVERIFY(b->GetCheck());
  QVERIFY(!a->GetCheck());
  QVERIFY(other->GetCheck());
}

void ButtonTest::maskShapesTheButton() {
  CRecordingWnd wnd;
  auto* b = new CxSkinButton(&wnd, 25001);
  // The last id is the mask, which gives the button its size and its shape.
  b->SetSkin(2195, 2196, 2196, 0, 2197);
  b->move(100, 50);
  QCOMPARE(b->size(), QSize(13, 44));  // sized to the mask
  wnd.show();
  // The clicks below go to the window, not to the button, so that Qt picks the widget under the
  // point. That needs a window on screen.
  QVERIFY(QTest::qWaitForWindowExposed(&wnd));
  // Corners of the marker mask are white: the window under them is the parent.
  QCOMPARE(wnd.childAt(100, 50), nullptr);
  QCOMPARE(wnd.childAt(100 + 6, 50 + 30), b);
  QTest::mouseClick(wnd.windowHandle(), Qt::LeftButton, {}, QPoint(100, 50));
  QVERIFY(wnd.commands.empty());
  QTest::mouseClick(wnd.windowHandle(), Qt::LeftButton, {}, QPoint(106, 80));
  QCOMPARE(wnd.commands, std::vector<int>{25001});
  // The white corners show the window's background, the inside shows the picture.
  QPixmap background(400, 200);
  background.fill(QColor(25, 41, 47));
  wnd.SetBackground(background);
  const QImage look = wnd.grab().toImage();
  QCOMPARE(QColor(look.pixel(100, 50)), QColor(25, 41, 47));
  // Window point (106, 80) less the button's origin (100, 50) is picture point (6, 30).
  QCOMPARE(look.pixel(106, 80), LoadSkinImage(2195).pixel(6, 30));
}

void ButtonTest::eachStateShowsItsPicture_data() {
  QTest::addColumn<int>("disabledPicture");
  QTest::addColumn<int>("kind");
  QTest::addColumn<int>("state");
  QTest::addColumn<int>("shown");
  const int push = CxSkinButton::kPush;
  QTest::newRow("normal") << 2155 << push << int(State::Normal) << 2156;
  QTest::newRow("hover") << 2155 << push << int(State::Hover) << 2158;
  QTest::newRow("pressed") << 2155 << push << int(State::Pressed) << 2157;
  QTest::newRow("checked box") << 2155 << int(CxSkinButton::kCheckBox) << int(State::Checked) << 2157;
  QTest::newRow("disabled") << 2155 << push << int(State::Disabled) << 2155;
  QTest::newRow("disabled without its own picture") << 0 << push << int(State::Disabled) << 2156;
}

void ButtonTest::eachStateShowsItsPicture() {
  QFETCH(int, disabledPicture);
  QFETCH(int, kind);
  QFETCH(int, state);
  QFETCH(int, shown);
  CRecordingWnd wnd;
  auto* b = new CxSkinButton(&wnd, 1042, CxSkinButton::Kind(kind));
  b->SetImages(2156, 2157, 2158, disabledPicture, QRect(10, 10, 23, 16));
  wnd.show();
  PutInState(b, State(state));
  QVERIFY(Shows(b, shown));
}

void ButtonTest::newPicturesReplaceThoseShown() {
  CRecordingWnd wnd;
  CxSkinButton* b = MakeButton(wnd, 1042, true);
  wnd.show();
  // Every face drawn once with the first set of pictures...
  QVERIFY(Shows(b, 2156));
  Move(b, {5, 5}, false);
  QVERIFY(Shows(b, 2158));
  Press(b, {5, 5});
  QVERIFY(Shows(b, 2157));
  Release(b, {5, 5});
  b->setEnabled(false);
  QVERIFY(Shows(b, 2155));
  // ...then the dialog button's pictures: each state shows the new one.
  b->SetImages(2231, 2232, 2233, 2156, b->geometry());
  QVERIFY(Shows(b, 2156));
  b->setEnabled(true);
  Move(b, {5, 5}, false);
  QVERIFY(Shows(b, 2233));
  Press(b, {5, 5});
  QVERIFY(Shows(b, 2232));
  Release(b, {5, 5});
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(b, &leave);
  QVERIFY(Shows(b, 2231));
}

void ButtonTest::regionFromMaskExcludesWhite() {
  QImage mask(4, 2, QImage::Format_RGB32);
  mask.fill(Qt::black);
  mask.setPixel(3, 0, qRgb(255, 255, 255));
  mask.setPixel(3, 1, qRgb(255, 255, 255));
  // A white pixel between black ones: the second row must split into separate runs at x = 0 and x
  // = 2, and not be taken from its first to its last black pixel.
  mask.setPixel(1, 1, qRgb(255, 255, 255));
  const QRegion r = RegionFromMask(mask);
  QVERIFY(r.contains(QPoint(0, 0)) && r.contains(QPoint(2, 0)) && r.contains(QPoint(2, 1)));
  QVERIFY(!r.contains(QPoint(3, 0)) && !r.contains(QPoint(3, 1)) && !r.contains(QPoint(1, 1)));
  QImage white(3, 3, QImage::Format_RGB32);
  white.fill(Qt::white);
  QVERIFY(RegionFromMask(white).isEmpty());
}

}  // namespace vizo::test
