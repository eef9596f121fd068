/*
 * Drives the skinned scroll bar, scroll frame, icon list, tooltip and edit directly and compares
 * numbers, signals and pixels. Mouse events go straight to the widget and timer handlers are
 * called by hand, so the tests need neither a pointer nor waiting time. The scroll bar tests build
 * their bar with MakeBar and read its requests through a signal spy; the frame test puts a real
 * list behind the bar and checks both directions. Table-driven tests take their rows from the
 * _data slot of the same name. Each test makes its own widgets, so no state passes between them.
 */
#include "ScrollListTest.h"

#include "RecordingWnd.h"
#include "platform/ControlNotify.h"
#include "skin/ColorToolTip.h"
#include "skin/IconListBox.h"
#include "skin/SkinEdit.h"
#include "skin/SkinImages.h"
#include "skin/SkinScrollBar.h"
#include "skin/SkinScrollWnd.h"

#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

namespace vizo::test {

namespace {
// Makes a vertical bar 13 pixels wide, so each arrow takes 13 pixels and the track is length - 26.
// No test deletes the bar; it is left to its parent, which must outlive every use of the pointer.
CSkinScrollBar* MakeBar(QWidget* parent, int length, SkinScrollInfo info) {
  auto* bar = new CSkinScrollBar(parent, 101, true);
  bar->SetSkin(LoadSkinBitmap(2002));  // 117 x 39: 13-pixel cells
  bar->resize(13, length);
  bar->SetScrollInfo(info);
  return bar;
}
}  // namespace

// The offset is counted from the start of the track, not of the bar, so the top row expects 0
// although the thumb is drawn below the upper arrow.
void ScrollListTest::thumbGeometry_data() {
  QTest::addColumn<int>("length");
  QTest::addColumn<int>("max");
  QTest::addColumn<int>("page");
  QTest::addColumn<int>("pos");
  QTest::addColumn<int>("thumb");
  QTest::addColumn<int>("offset");
  // A 234-pixel bar has a 208-pixel track.
  QTest::newRow("top") << 234 << 99 << 11 << 0 << 22 << 0;
  // The thumb is 208 x 11 / 100 = 22, which leaves 186 pixels free. The highest position is 99 -
  // 11 + 1 = 89, so position 44 lies at 44 x 186 / 89 = 91, rounded down.
  QTest::newRow("middle") << 234 << 99 << 11 << 44 << 22 << 91;
  QTest::newRow("bottom") << 234 << 99 << 11 << 89 << 22 << 186;
  // In proportion the thumb would be 208 / 1000 = 0 pixels; it is held at 6, and the free track is
  // then 208 - 6 = 202.
  QTest::newRow("tiny page gets the least thumb") << 234 << 999 << 1 << 999 << 6 << 202;
  // Ten is the maximum and positions start at 0, so there are 11 positions for a page of 11 and
  // nothing to scroll; 104 is half the track.
  QTest::newRow("everything fits: no thumb, centred") << 234 << 10 << 11 << 0 << 0 << 104;
  // 31 - 26 leaves 5 pixels, less than the least thumb of 6, so none is shown and the offset is 0.
  QTest::newRow("track of 5 pixels: no thumb") << 31 << 99 << 11 << 0 << 0 << 0;
}

void ScrollListTest::thumbGeometry() {
  QFETCH(int, length);
  QFETCH(int, max);
  QFETCH(int, page);
  QFETCH(int, pos);
  QFETCH(int, thumb);
  QFETCH(int, offset);
  QWidget host;
  // The fields are minimum, maximum, page, position and track position; -1 in the last means that
  // no drag is under way.
  CSkinScrollBar* bar = MakeBar(&host, length, {0, max, page, pos, -1});
  QCOMPARE(bar->ThumbSize(), thumb);
  QCOMPARE(bar->ThumbOffset(), offset);
}

// With 20 pixels the two arrows of 13 do not fit, so the track is 0 and never negative. Each arrow
// gets half, with y 9 the last pixel of the upper one and y 10 the first of the lower one.
void ScrollListTest::shortBarSplitsBetweenArrows() {
  QWidget host;
  CSkinScrollBar* bar = MakeBar(&host, 20, {0, 99, 11, 0, -1});
  QCOMPARE(bar->TrackLength(), 0);
  QCOMPARE(bar->HitTest({5, 9}), CSkinScrollBar::kLineUp);
  QCOMPARE(bar->HitTest({5, 10}), CSkinScrollBar::kLineDown);
}

// Follows one held arrow through its two timers: the first-delay timer fires once and hands over
// to the repeat timer. The lower arrow covers y 221 to 233, so 230 and 228 are on it and 100 is
// not.
void ScrollListTest::arrowRepeatRules() {
  QWidget host;
  CSkinScrollBar* bar = MakeBar(&host, 234, {0, 99, 11, 0, -1});
  QSignalSpy spy(bar, &CSkinScrollBar::ScrollRequested);
  Press(bar, {6, 230});
  QCOMPARE(spy.count(), 1);  // one step at once
  QCOMPARE(spy.at(0).at(0).toInt(), int(CSkinScrollBar::kLineDown));
  QVERIFY(bar->IsTimerActive(CSkinScrollBar::kFirstDelayTimer));
  QVERIFY(!bar->IsTimerActive(CSkinScrollBar::kRepeatTimer));
  bar->OnTimer(CSkinScrollBar::kFirstDelayTimer);  // after 500 ms: the next step, then every 100 ms
  QCOMPARE(spy.count(), 2);
  QVERIFY(!bar->IsTimerActive(CSkinScrollBar::kFirstDelayTimer));
  QVERIFY(bar->IsTimerActive(CSkinScrollBar::kRepeatTimer));
  bar->OnTimer(CSkinScrollBar::kRepeatTimer);
  QCOMPARE(spy.count(), 3);
  Move(bar, {6, 100}, true);  // off the arrow: repetition pauses
  bar->OnTimer(CSkinScrollBar::kRepeatTimer);
  QCOMPARE(spy.count(), 3);
  // Coming back onto the arrow with the button still down resumes the steps; no new press is
  // needed.
  Move(bar, {6, 228}, true);
  bar->OnTimer(CSkinScrollBar::kRepeatTimer);
  QCOMPARE(spy.count(), 4);
  Release(bar, {6, 228});
  QVERIFY(!bar->IsTimerActive(CSkinScrollBar::kRepeatTimer));
  QCOMPARE(bar->HeldPart(), CSkinScrollBar::kNone);
  QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(6, 230));
  bar->OnTimer(CSkinScrollBar::kRepeatTimer);
  QVERIFY(spy.count() <= 5);  // double clicks add nothing of their own
}

// The press itself is still reported at the minimum, but the delay timer then finds nothing left
// to scroll, so it sends no second request and never starts the repeat timer.
void ScrollListTest::upArrowStopsAtMinimum() {
  QWidget host;
  CSkinScrollBar* bar = MakeBar(&host, 234, {0, 99, 11, 0, -1});
  QSignalSpy spy(bar, &CSkinScrollBar::ScrollRequested);
  Press(bar, {6, 3});
  QCOMPARE(spy.count(), 1);
  bar->OnTimer(CSkinScrollBar::kFirstDelayTimer);
  QCOMPARE(spy.count(), 1);
  QVERIFY(!bar->IsTimerActive(CSkinScrollBar::kRepeatTimer));
  Release(bar, {6, 3});
}

void ScrollListTest::thumbDragStopsAtTheEnd() {
  QWidget host;
  CSkinScrollBar* bar = MakeBar(&host, 234, {0, 99, 11, 0, -1});
  QSignalSpy spy(bar, &CSkinScrollBar::ScrollRequested);
  // At position 0 the thumb covers y 13 to 34, below the upper arrow. Grabbing it sends nothing
  // until the mouse moves.
  Press(bar, {6, 18});  // on the thumb
  QCOMPARE(spy.count(), 0);
  // 93 x 89 / 186 is 44.5, and the position is cut to 44.
  Move(bar, {6, 18 + 93}, true);  // half the free track: 93 x 89 / 186
  QCOMPARE(spy.last().at(0).toInt(), int(CSkinScrollBar::kThumbTrack));
  QCOMPARE(spy.last().at(1).toInt(), 44);
  Move(bar, {6, 900}, true);
  QCOMPARE(spy.last().at(1).toInt(), 89);  // maximum - minimum - page + 1
  // The release repeats the last position under another code, so a listener can tell the final
  // value from those sent during the drag.
  Release(bar, {6, 900});
  QCOMPARE(spy.last().at(0).toInt(), int(CSkinScrollBar::kThumbPosition));
  QCOMPARE(spy.last().at(1).toInt(), 89);
  QCOMPARE(bar->GetScrollInfo().trackPos, -1);
}

// Attach puts the frame where the list was and moves the list into the frame's Limit widget, which
// is 13 pixels narrower to leave room for the bar. From then on the two scroll bars must agree
// whichever of them moved.
void ScrollListTest::frameDrivesTheList() {
  QWidget host;
  host.resize(300, 300);
  auto* list = new QListWidget(&host);
  list->setGeometry(10, 10, 198, 234);
  for (int i = 0; i < 50; ++i) list->addItem(QStringLiteral("row %1").arg(i));
  CSkinScrollWnd* frame = CSkinScrollWnd::Attach(LoadSkinBitmap(2002), list);
  host.show();
  QCOMPARE(frame->geometry(), QRect(10, 10, 198, 234));
  QCOMPARE(list->parentWidget(), frame->Limit());
  QCOMPARE(frame->Limit()->width(), 198 - 13);
  CSkinScrollBar* bar = frame->VerticalBar();
  QVERIFY(bar->isEnabled());
  // Qt's maximum is the highest value, while the skinned bar's maximum is the last position of the
  // last page, hence the page step less one is added. The bar's own highest position, max - page +
  // 1, then equals Qt's maximum.
  QCOMPARE(bar->GetScrollInfo().max, list->verticalScrollBar()->maximum() + list->verticalScrollBar()->pageStep() - 1);
  Press(bar, {6, 230});
  Release(bar, {6, 230});
  QCOMPARE(list->verticalScrollBar()->value(), 1);
  QCOMPARE(bar->GetScrollInfo().pos, 1);
  list->verticalScrollBar()->setValue(5);  // the list scrolled by itself (wheel, keys)
  QCOMPARE(bar->GetScrollInfo().pos, 5);
  while (list->count() > 3) delete list->takeItem(0);
  // The list view lays its items out later, from the event loop, so its range shrinks only after
  // events have run.
  QCoreApplication::processEvents();
  QVERIFY(!bar->isEnabled());  // fewer items than a page: drawn but inactive
}

// The first character picks the image list: 0 and 1 pick those lists, and whatever else picks list
// 2. The text up to the caret is displayed and the rest is the tooltip.
void ScrollListTest::itemText_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("list");
  QTest::addColumn<QString>("display");
  QTest::addColumn<QString>("tooltip");
  // The leading 0 is the kind and not part of the date, so the display starts at 24.
  QTest::newRow("normal with tooltip") << "024.05.01 - 12h30m00s^/card/A.avi" << 0 << "24.05.01 - 12h30m00s"
                                       << "/card/A.avi";
  QTest::newRow("event") << "1x^y" << 1 << "x"
                         << "y";
  QTest::newRow("other kind uses the third") << "2park" << 2 << "park"
                                             << "2park";
  // Without a caret the tooltip keeps the kind character that the display drops.
  QTest::newRow("no caret: whole text as tooltip") << "0plain" << 0 << "plain"
                                                   << "0plain";
  QTest::newRow("unknown kind character") << "9z" << 2 << "z"
                                          << "9z";
  QTest::newRow("tooltip cut to 80") << "0a^" + QString(100, u'x') << 0 << "a" << QString(80, u'x');
}

void ScrollListTest::itemText() {
  QFETCH(QString, text);
  QFETCH(int, list);
  QFETCH(QString, display);
  QFETCH(QString, tooltip);
  const auto split = CIconListBox::SplitItemText(text);
  QCOMPARE(split.list, list);
  QCOMPARE(split.display, display);
  QCOMPARE(split.tooltip, tooltip);
}

// The icon index is a sum: 1 for an odd row, 2 for data 1 and 4 for selected, so row 5 with both
// gives 1 + 2 + 4 = 7. Selection overrides the row's background, and either selection or data 1
// turns the text white.
void ScrollListTest::iconIndexAndColours_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("data");
  QTest::addColumn<bool>("selected");
  QTest::addColumn<int>("icon");
  QTest::addColumn<QColor>("background");
  QTest::addColumn<QColor>("text");
  QTest::newRow("even row") << 0 << 0 << false << 0 << QColor(0, 0, 0) << QColor(128, 128, 128);
  QTest::newRow("odd row") << 1 << 0 << false << 1 << QColor(51, 51, 51) << QColor(128, 128, 128);
  QTest::newRow("even row, data 1") << 2 << 1 << false << 2 << QColor(0, 0, 0) << QColor(255, 255, 255);
  QTest::newRow("odd row, data 1") << 3 << 1 << false << 3 << QColor(51, 51, 51) << QColor(255, 255, 255);
  QTest::newRow("selected even") << 4 << 0 << true << 4 << QColor(112, 112, 112) << QColor(255, 255, 255);
  QTest::newRow("selected odd, data 1") << 5 << 1 << true << 7 << QColor(112, 112, 112) << QColor(255, 255, 255);
}

void ScrollListTest::iconIndexAndColours() {
  QFETCH(int, row);
  QFETCH(int, data);
  QFETCH(bool, selected);
  QFETCH(int, icon);
  QFETCH(QColor, background);
  QFETCH(QColor, text);
  QCOMPARE(CIconListBox::IconIndex(row, data, selected), icon);
  const auto look = CIconListBox::LookOf(row, data, selected);
  QCOMPARE(look.background, background);
  QCOMPARE(look.text, text);
}

void ScrollListTest::itemDrawing() {
  // A strip whose eight cells have eight different colours shows which icon was drawn.
  QPixmap strip(128, 20);
  QPainter sp(&strip);
  for (int i = 0; i < 8; ++i) sp.fillRect(16 * i, 0, 16, 20, QColor(10 * i, 200, 30));
  // The painter must end before the pixmap is handed on, as a pixmap should not be copied while it
  // is painted on.
  sp.end();
  CIconListBox list(nullptr, 1033);
  list.SetImageLists(QPixmap(), strip, QPixmap());
  list.AddItem(QStringLiteral("0first"), 0);
  list.AddItem(QStringLiteral("1second^tip"), 1);
  QCOMPARE(list.item(1)->toolTip(), QStringLiteral("tip"));
  QImage canvas(198, 20, QImage::Format_RGB32);
  QPainter p(&canvas);
  list.DrawItem(p, QRect(0, 0, 198, 20), 1, false);
  // A paint device takes one painter at a time, so this one must end before the next starts on the
  // same canvas.
  p.end();
  QCOMPARE(QColor(canvas.pixel(4 + 1, 1)), QColor(30, 200, 30));  // icon 3: odd row, data 1
  QCOMPARE(QColor(canvas.pixel(197, 1)), QColor(51, 51, 51));
  // The first strip is missing: the text starts at the item's left, no icon is drawn.
  QPainter q(&canvas);
  list.DrawItem(q, QRect(0, 0, 198, 20), 0, false);
  q.end();
  // This pixel lies inside the icon drawn before, so black proves that the even row's background
  // covered it.
  QCOMPARE(QColor(canvas.pixel(4 + 8, 1)), QColor(0, 0, 0));
}

void ScrollListTest::colourToolTip() {
  CColorToolTip tip;
  tip.Create(46, 20);
  tip.SetColors(QColor(51, 51, 51), Qt::white, Qt::black);
  tip.Show(QStringLiteral("01:05"), 300, 200);
  QVERIFY(tip.isVisible());
  // The tip is centred on x, 46 / 2 = 23 to the left, and its lower edge stays 2 pixels above y.
  QCOMPARE(tip.geometry(), QRect(300 - 23, 200 - 20 - 2, 46, 20));
  QVERIFY(tip.IsHideTimerActive());
  tip.Show(QStringLiteral("01:10"), 310, 200);  // a second call restarts the hide timer
  QVERIFY(tip.isVisible());
  QCOMPARE(tip.TipText(), QStringLiteral("01:10"));
  const QImage look = tip.grab().toImage();
  QCOMPARE(QColor(look.pixel(0, 0)), QColor(Qt::black));
  QCOMPARE(QColor(look.pixel(2, 2)), QColor(51, 51, 51));
  tip.OnTimer(CColorToolTip::kHideTimer);
  QVERIFY(!tip.isVisible());
  QVERIFY(!tip.IsHideTimerActive());
}

void ScrollListTest::editNotifies() {
  CRecordingWnd wnd;
  auto* edit = new CSkinEdit(&wnd, 26000, 20, false);
  edit->setGeometry(10, 10, 188, 47);
  edit->SetLimitText(5);
  edit->InnerEdit()->insertPlainText(QStringLiteral("abc"));
  QCOMPARE(wnd.Count(kNotifyEditChange), 1);
  // Three characters plus four would make seven, over the limit of five, so the edit reports the
  // overflow once and keeps at most five.
  edit->InnerEdit()->insertPlainText(QStringLiteral("defg"));
  QCOMPARE(wnd.Count(kNotifyEditMaxText), 1);
  QVERIFY(edit->Text().size() <= 5);
  // The window is never shown, so it cannot get real focus and the events are sent by hand.
  QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
  QApplication::sendEvent(edit->InnerEdit(), &in);
  QApplication::sendEvent(edit->InnerEdit(), &out);
  QCOMPARE(wnd.Count(kNotifyEditSetFocus), 1);
  QCOMPARE(wnd.Count(kNotifyEditKillFocus), 1);
  QCOMPARE(wnd.notes.front().second, 26000);
  edit->SetBkColor(QColor(25, 25, 25));
  edit->SetBorderColors(QColor(51, 51, 51), QColor(51, 51, 51));
  edit->EnableBorder();
  const QImage look = edit->grab().toImage();
  QCOMPARE(QColor(look.pixel(0, 0)), QColor(51, 51, 51));
  QCOMPARE(edit->InnerEdit()->geometry().topLeft(), QPoint(2, 3));
}

}  // namespace vizo::test
