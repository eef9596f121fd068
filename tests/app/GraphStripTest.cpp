// The graph strip under the seek bar as a user meets it in the real main window: the lines of
// the opened recording, its bookmark markers, the tooltip and hand cursor over a marker, a
// marker click answered yes and no against the real store file, a store that refuses the
// change, and the main window dragged by the free strip.

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include "MsgBoxAnswerer.h"
#include "ViewerOnCard.h"
#include "playback/GraphDlg.h"
#include "skin/ColorToolTip.h"
#include "skin/MySliderCtrl.h"
#include "skin/SkinImages.h"
#include "skin/SkinStatic.h"
#include "store/CppSQLite3DB.h"
#include "support/StoreRows.h"

namespace vizo {

using namespace mainwnd;

class GraphStripTest : public QObject {
  Q_OBJECT

 private:
  test::ViewerOnCard viewer_;
  test::MsgBoxAnswerer answerer_;

  CGraphDlg& Strip() { return *viewer_.Window().findChild<CGraphDlg*>(); }
  CPlaybackController& Controller() { return viewer_.Window().Controller(); }
  // The bookmarked seconds of the open recording, as the store file holds them.
  std::vector<std::string> StoredSeconds() {
    return test::QueryRows(viewer_.StoreFile(), u"SELECT TimeIndex FROM tramsol_tbl_rec_bookmark ORDER BY TimeIndex");
  }
  bool MarkerIsSet(int id) {
    const bool set = !Strip().SetMarker(id)->isHidden();
    // Exactly one face of a slot shows.
    if (set == !Strip().ClearMarker(id)->isHidden()) return false;
    return set;
  }
  CxSkinButton* VisibleMarker(int id) { return MarkerIsSet(id) ? Strip().SetMarker(id) : Strip().ClearMarker(id); }

  struct AtQuestion {
    UiMode mode = UiNoCard;
    int second = -1;
    QRect box;
  };
  // Clicks a marker and answers its question with the button; what the window was doing while
  // the question was open is returned.
  AtQuestion ClickMarker(int id, int answer, const char* screenshot = nullptr) {
    AtQuestion at;
    answerer_.Answer(answer, [&](CMsgBoxDlg& box) {
      at.mode = Controller().Mode();
      at.second = Controller().CurrentSecond();
      at.box = box.geometry();
      if (screenshot && qEnvironmentVariableIsSet("VIZO_SCREENSHOTS")) {
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.screen()->grabWindow(0).save(qEnvironmentVariable("VIZO_SCREENSHOTS") + "/" + screenshot);
      }
    });
    MovePointer(VisibleMarker(id), QPoint(6, 22));  // the question opens near the pointer
    QTest::mouseClick(VisibleMarker(id), Qt::LeftButton, {}, QPoint(6, 22));
    answerer_.Stop();
    return at;
  }
  // Moves the screen's pointer; the X server tells the window of entering and leaving.
  static void MovePointer(QWidget* over, QPoint at) { QCursor::setPos(over->mapToGlobal(at)); }
  QString Question() const { return answerer_.seen.size() == 1 ? answerer_.seen[0].text1 : QString("(no box)"); }

 private slots:
  void initTestCase() {
    InitSkinResources();
    // Drives like the demo card's: a 30-second stretch speeding up, with G spikes.
    viewer_.MakeCard({{"20240501_120000_IF.mp4",
                       {"-d", "30", "-v", "320x180@10", "160x120@10", "-a", "aac", "--speed-from", "35", "--speed-to",
                        "90", "-g", "6", "7", "12", "--seed", "7"}}});
  }

  void init() {
    viewer_.Open();
    viewer_.PlayRow(0);
    QVERIFY(Strip().isVisible());
  }
  void cleanup() { viewer_.Close(); }

  void DrawsTheLinesOfTheRecordingUnderTheSeekBar() {
    QCOMPARE(Strip().geometry(), QRect(90, 521, 720, 43));
    const SensorTrack& track = Controller().Track();
    QCOMPARE(track.duration, 30);
    const std::vector<int>& timeline = Controller().Store().TimelinePositions();
    // What the screen shows over the strip.
    QImage painted;
    QTRY_VERIFY((painted = test::ScreenPixels(&Strip())).size() == Strip().size() &&
                QColor(painted.pixel(1, 1)) == QColor(41, 41, 41));
    int speedPoints = 0, gPoints = 0;
    for (int s = 1; s <= 29; ++s) {
      if (s % 5 == 0) continue;  // under a marker
      const int x = timeline[static_cast<std::size_t>(s)];
      const int speedY = SpeedPixel(track.speeds[static_cast<std::size_t>(s)]);
      const int gY = GLevelPixel(track.gLevels[static_cast<std::size_t>(s)]);
      if (speedY == gY) continue;  // where the lines cross the later one shows
      speedPoints += QColor(painted.pixel(x, speedY)) == QColor(60, 120, 40);
      gPoints += gY >= 0 && QColor(painted.pixel(x, gY)) == QColor(140, 40, 10);
    }
    QVERIFY2(speedPoints >= 20, qPrintable(QString::number(speedPoints)));
    QVERIFY2(gPoints >= 20, qPrintable(QString::number(gPoints)));
    // 30 seconds: markers for 5 ... 25 (none at 30, beyond 28), none bookmarked yet.
    std::vector<int> ids;
    for (const MarkerSlot& slot : Strip().Slots()) ids.push_back(slot.id);
    QCOMPARE(ids, (std::vector<int>{25001, 25002, 25003, 25004, 25005}));
    for (int id : ids) QVERIFY(!MarkerIsSet(id));
    QCOMPARE(Strip().ClearMarker(25005)->geometry(), QRect(timeline[25] - 6, 0, 13, 44));
  }

  void HoverShowsTheTimeAndTheHand() {
    CxSkinButton* marker = Strip().ClearMarker(25003);
    QCOMPARE(marker->cursor().shape(), Qt::PointingHandCursor);
    MovePointer(marker, QPoint(6, 30));
    QTRY_VERIFY(Strip().Tip()->isVisible());
    QCOMPARE(Strip().Tip()->TipText(), QString("00:15"));
    MovePointer(&Strip(), QPoint(300, 30));  // off the marker
    QTRY_VERIFY(!Strip().Tip()->isVisible());
  }

  void MarkerClickAnsweredYesAndNo() {
    // While playing: the click seeks there and pauses, the question names the second, yes
    // stores the bookmark and swaps the marker, and playing goes on.
    AtQuestion at = ClickMarker(25005, CMsgBoxDlg::kIdYes);
    QCOMPARE(Question(), QString("[ 00:25 ] Do you want to create the bookmark?"));
    QCOMPARE(at.mode, UiPaused);
    QCOMPARE(at.second, 25);
    // The box stands just above the pointer and the strip.
    const QPoint pointer = QCursor::pos();
    QVERIFY(at.box.bottom() < Strip().mapToGlobal(QPoint(0, 0)).y());
    QVERIFY(at.box.bottom() > pointer.y() - 80);
    QVERIFY(at.box.left() < pointer.x() && at.box.right() > pointer.x());
    QVERIFY(MarkerIsSet(25005));
    QCOMPARE(StoredSeconds(), std::vector<std::string>{"025"});
    QCOMPARE(Controller().Mode(), UiPlaying);
    // ... from the marker's second, not from the start.
    QTRY_VERIFY(Controller().CurrentSecond() >= 26);
    QVERIFY(viewer_.Window().MainPlayer().PositionMs() >= 25000);

    // No leaves the bookmark as it is; the video went to the marker's second all the same.
    QTest::mouseClick(viewer_.Window().GetDlgItem(kPause), Qt::LeftButton);
    at = ClickMarker(25005, CMsgBoxDlg::kIdNo);
    QCOMPARE(Question(), QString("[ 00:25 ] Do you want to remove the bookmark?"));
    QVERIFY(MarkerIsSet(25005));
    QCOMPARE(StoredSeconds(), std::vector<std::string>{"025"});
    QCOMPARE(Controller().CurrentSecond(), 25);
    QCOMPARE(Controller().Mode(), UiPaused);  // paused before: stays paused

    at = ClickMarker(25002, CMsgBoxDlg::kIdYes);
    QCOMPARE(at.second, 10);
    at = ClickMarker(25005, CMsgBoxDlg::kIdYes);  // remove
    QVERIFY(!MarkerIsSet(25005));
    QVERIFY(MarkerIsSet(25002));
    QCOMPARE(StoredSeconds(), std::vector<std::string>{"010"});
    QCOMPARE(Controller().Store().BookmarkFlags()[10], 1);
    QCOMPARE(Controller().Store().BookmarkFlags()[25], 0);
  }

  // A card the store cannot write to (here another program holds the file's lock): the marker
  // stays as it was and nothing but the question is shown.
  void RefusedChangeLeavesTheMarker() {
    Controller().Store().SetStoreAccess({.lockWait = std::chrono::milliseconds(50), .notice = {}});
    CppSQLite3DB holder;
    holder.open(viewer_.StoreFile());
    holder.execQuery(u"BEGIN EXCLUSIVE");
    ClickMarker(25001, CMsgBoxDlg::kIdYes);
    QCOMPARE(answerer_.seen.size(), std::size_t{1});
    QVERIFY(!MarkerIsSet(25001));
    holder.execQuery(u"ROLLBACK");
    QVERIFY(StoredSeconds().empty());
    ClickMarker(25001, CMsgBoxDlg::kIdYes);  // the card is writable again
    QVERIFY(MarkerIsSet(25001));
  }

  void FreeStripDragsTheMainWindow() {
    QWidget& window = viewer_.Window();
    const QPoint start = window.pos();
    const auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
      const QPoint global = Strip().mapToGlobal(local);
      QMouseEvent event(type, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
      QApplication::sendEvent(&Strip(), &event);
    };
    send(QEvent::MouseButtonPress, {300, 20}, Qt::LeftButton);
    send(QEvent::MouseMove, {330, 40}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {330, 40}, Qt::NoButton);
    QCOMPARE(window.pos(), start + QPoint(30, 20));
  }

  // The picture for the eye: a few bookmarks on a demo-like drive.
  void Screenshot() {
    ClickMarker(25001, CMsgBoxDlg::kIdYes, "graph-strip-question.png");
    for (int id : {25003, 25004}) ClickMarker(id, CMsgBoxDlg::kIdYes);
    QTest::mouseClick(viewer_.Window().GetDlgItem(kPause), Qt::LeftButton);
    QTRY_VERIFY(viewer_.Window().Face().Slider(kSeek)->GetPos() > 0);
    MovePointer(Strip().ClearMarker(25002), QPoint(6, 30));
    QTRY_VERIFY(Strip().Tip()->isVisible());
    test::ViewerOnCard::Shoot(&viewer_.Window(), "main-graph-strip.png");
    test::ViewerOnCard::Shoot(&Strip(), "graph-strip.png");
  }

  // Korean: the question's line break splits it over the box's two lines.
  void KoreanQuestionInTwoLines() {
    viewer_.Close();
    viewer_.Open(0);
    viewer_.PlayRow(0);
    ClickMarker(25005, CMsgBoxDlg::kIdNo, "graph-strip-question-ko.png");
    QCOMPARE(answerer_.seen.size(), std::size_t{1});
    QCOMPARE(answerer_.seen[0].text1, QString::fromUtf8("[ 00:25 ] 지점에"));
    QCOMPARE(answerer_.seen[0].text2, QString::fromUtf8("북마크를 설정하겠습니까 ?"));
    QVERIFY(!MarkerIsSet(25005));
  }

  // With VIZO_DEMO_CARD naming a card made by tools/make-demo-card.sh: the picture of its
  // first drive with a few bookmarks.
  void DemoCardScreenshot() {
    if (!qEnvironmentVariableIsSet("VIZO_DEMO_CARD")) QSKIP("VIZO_DEMO_CARD is not set");
    viewer_.Close();
    test::ViewerOnCard demo;
    const std::filesystem::path card = qEnvironmentVariable("VIZO_DEMO_CARD").toStdString();
    std::filesystem::remove(card / "DCIM" / "NORMAL" / "info");  // the bookmarks of an earlier picture
    demo.UseCard(card);
    demo.Open();
    demo.PlayRow(1);
    auto* strip = demo.Window().findChild<CGraphDlg*>();
    QVERIFY(strip && !strip->Slots().empty());
    for (const MarkerSlot& slot : strip->Slots()) {
      if (slot.id % 2 == 0 || !strip->ClearMarker(slot.id)->isVisible()) continue;
      answerer_.Answer(CMsgBoxDlg::kIdYes);
      QTest::mouseClick(strip->ClearMarker(slot.id), Qt::LeftButton, {}, QPoint(6, 22));
      answerer_.Stop();
    }
    // Played on from the last marker: paused once the thumb has caught up with the video.
    QTRY_VERIFY(demo.Window().Controller().CurrentSecond() >= 25 && demo.Window().Face().Slider(kSeek)->GetPos() > 0);
    QTest::mouseClick(demo.Window().GetDlgItem(kPause), Qt::LeftButton);
    test::ViewerOnCard::Shoot(&demo.Window(), "main-graph-strip-demo.png");
    demo.Close();
    viewer_.Open();  // for cleanup()
  }
};

}  // namespace vizo

QTEST_MAIN(vizo::GraphStripTest)
#include "GraphStripTest.moc"
