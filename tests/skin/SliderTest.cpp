/*
 * Checks a slider's pixel arithmetic, its mouse handling and the notifications it sends to its
 * window. MakeSlider puts the slider into a recording window; the tests then press, move and
 * release on it and count what the window was told. A press on the thumb starts a drag, while a
 * press beside it makes a single jump.
 */
#include "SliderTest.h"

#include "RecordingWnd.h"
#include "platform/ControlNotify.h"
#include "skin/MySliderCtrl.h"

#include <QTest>

namespace vizo::test {

namespace {
// Makes a thumb 8 pixels wide, so it can travel width - 8 pixels. The limits are set to the full
// range, and only the limits test narrows them.
CMySliderCtrl* MakeSlider(CRecordingWnd& wnd, int width, int rangeArg) {
  auto* s = new CMySliderCtrl(&wnd, 1035);
  s->SetSkin(2005, 2003, width, 14, 8, 14);
  s->SetRange(rangeArg);
  s->SetLimits(rangeArg);
  return s;
}
}  // namespace

void SliderTest::pixelArithmetic_data() {
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("rangeArg");
  QTest::addColumn<int>("position");
  QTest::addColumn<int>("thumbX");
  QTest::addColumn<int>("pixelOfPosition");
  // The thumb can travel 92 pixels, so it stands at 50 x 92 / 99 = 46; the pixel of a position is
  // 5 further, at 51.
  QTest::newRow("volume 50 of 0..99") << 100 << 99 << 50 << 46 << 51;
  QTest::newRow("volume at minimum") << 100 << 99 << 0 << 0 << 5;
  QTest::newRow("volume at maximum") << 100 << 99 << 99 << 92 << 97;
  QTest::newRow("seek bar middle") << 720 << 720 << 360 << 356 << 361;
  QTest::newRow("seek bar end") << 720 << 720 << 720 << 712 << 717;
  QTest::newRow("range 0 becomes 0..1") << 100 << 0 << 0 << 0 << 5;
  QTest::newRow("negative range, value at its top") << 100 << -10 << 0 << 0 << 97;
}

void SliderTest::pixelArithmetic() {
  QFETCH(int, width);
  QFETCH(int, rangeArg);
  QFETCH(int, position);
  QFETCH(int, thumbX);
  QFETCH(int, pixelOfPosition);
  CRecordingWnd wnd;
  CMySliderCtrl* s = MakeSlider(wnd, width, rangeArg);
  s->SetPos(position);
  QCOMPARE(s->GetPos(), position);
  QCOMPARE(s->ThumbX(), thumbX);
  QCOMPARE(s->PixelOf(position), pixelOfPosition);
  s->SetMark(position);
  QCOMPARE(s->MarkPixel(), pixelOfPosition);
}

void SliderTest::clickJumps_data() {
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("clickX");
  QTest::addColumn<int>("expected");
  // Range 0..10 on a 100-pixel bar: channel 92, half a step is 92 / 10 / 2 = 4 pixels.
  QTest::newRow("right of the thumb rounds up") << 0 << 30 << 3;
  // The same click gives 2 or 3 depending on the side the thumb comes from: 10 x 26 / 92 is 2, and
  // with half a step of 4 pixels added 10 x 30 / 92 is 3.
  QTest::newRow("left of the thumb truncates") << 10 << 30 << 2;
  QTest::newRow("left of the channel does nothing") << 5 << 2 << 5;
  QTest::newRow("right of the channel does nothing") << 5 << 99 << 5;
  QTest::newRow("right end") << 0 << 96 << 10;
}

void SliderTest::clickJumps() {
  QFETCH(int, start);
  QFETCH(int, clickX);
  QFETCH(int, expected);
  CRecordingWnd wnd;
  CMySliderCtrl* s = MakeSlider(wnd, 100, 10);
  s->SetPos(start);
  Press(s, {clickX, 7});
  QCOMPARE(s->GetPos(), expected);
  QVERIFY(!s->IsDragging());
  QCOMPARE(wnd.Count(kNotifySliderPress), 1);
  Move(s, {clickX + 30, 7}, true);  // the thumb does not follow after a jump
  QCOMPARE(s->GetPos(), expected);
  QCOMPARE(wnd.Count(kNotifySliderDrag), 0);
  Release(s, {clickX, 7});
  // Clicks outside the channel leave the value at 5, so they count as a press but send no commit.
  QCOMPARE(wnd.Count(kNotifySliderCommit), expected != start ? 1 : 0);
}

void SliderTest::dragFollowsAndStopsAtEnds() {
  CRecordingWnd wnd;
  CMySliderCtrl* s = MakeSlider(wnd, 100, 10);
  Press(s, {4, 7});  // inside the thumb at 0..8
  QVERIFY(s->IsDragging());
  Move(s, {50, 7}, true);  // d = 46: 10 x (46 + 4) / 92
  QCOMPARE(s->GetPos(), 5);
  Move(s, {300, 7}, true);
  QCOMPARE(s->GetPos(), 10);
  Move(s, {-40, 7}, true);
  QCOMPARE(s->GetPos(), 0);
  // Every move while dragging is notified, also those past the ends, which makes four. The last
  // leaves the value at 10 x (56 + 4) / 92 = 6, different from the start, so the release commits.
  Move(s, {60, 7}, true);
  QCOMPARE(wnd.Count(kNotifySliderDrag), 4);
  Release(s, {60, 7});
  QVERIFY(!s->IsDragging());
  QCOMPARE(wnd.Count(kNotifySliderCommit), 1);
  QCOMPARE(wnd.notes.back(), std::make_pair(int(kNotifySliderCommit), 1035));
}

void SliderTest::setPosWhileHeldIsIgnored() {
  CRecordingWnd wnd;
  CMySliderCtrl* s = MakeSlider(wnd, 100, 99);
  Press(s, {4, 7});
  s->SetPos(60);
  QCOMPARE(s->GetPos(), 0);
  Release(s, {4, 7});
  s->SetPos(60);
  QCOMPARE(s->GetPos(), 60);
}

void SliderTest::releaseWithoutChangeSendsNoCommit() {
  CRecordingWnd wnd;
  CMySliderCtrl* s = MakeSlider(wnd, 100, 99);
  s->SetPos(50);
  // The thumb stands at 46 and is 8 wide, so x 49 is inside it and the press causes no jump.
  Press(s, {s->ThumbX() + 3, 7});  // grabs the thumb
  Release(s, {s->ThumbX() + 3, 7});
  QCOMPARE(s->GetPos(), 50);
  QCOMPARE(wnd.Count(kNotifySliderCommit), 0);
}

void SliderTest::limitsClampThePosition() {
  CRecordingWnd wnd;
  CMySliderCtrl* s = MakeSlider(wnd, 720, 720);
  s->SetPos(500);
  // Lowering the limit pulls the current position down at once, without waiting for the next
  // SetPos.
  s->SetLimits(300);
  QCOMPARE(s->GetPos(), 300);
  s->SetPos(700);
  QCOMPARE(s->GetPos(), 300);
  Press(s, {650, 7});  // a jump is clamped too
  QCOMPARE(s->GetPos(), 300);
  Release(s, {650, 7});
}

void SliderTest::hoverAndLeave() {
  CRecordingWnd wnd;
  CMySliderCtrl* s = MakeSlider(wnd, 100, 99);
  Move(s, {30, 7}, false);
  QCOMPARE(wnd.Count(kNotifySliderHover), 1);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(s, &leave);
  QCOMPARE(wnd.Count(kNotifySliderLeave), 1);
}

}  // namespace vizo::test
