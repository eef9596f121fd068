// The graph strip of a recording whose player reported no length: a scale of 100 percent
// steps, markers labelled and asked about in percent. No real file plays without a length, so
// the playback controller runs on a hand-kept player here, with the real store file.

#include <QCursor>
#include <QTest>

#include "MsgBoxAnswerer.h"
#include "playback/FakePlayback.h"
#include "playback/GraphDlg.h"
#include "playback/PlaybackController.h"
#include "skin/ColorToolTip.h"
#include "skin/SkinImages.h"
#include "support/StoreRows.h"
#include "support/TempDir.h"

namespace vizo {

class GraphStripPercentTest : public QObject {
  Q_OBJECT

 private:
  test::TempDir card_;
  test::FakeEngine main_, full_;
  test::FakeView view_;
  UiText texts_{1};
  CPlaybackController controller_{main_, full_, view_, texts_, false};
  CUiFonts fonts_{1};
  SkinContext context_{&fonts_, 1, 0, {}};
  std::unique_ptr<CWndBase> window_;
  CGraphDlg* strip_ = nullptr;
  test::MsgBoxAnswerer answerer_;

 private slots:
  void initTestCase() {
    InitSkinResources();
    RecEntry entry;
    entry.folderPrefix = "DCIM/";
    entry.baseName = "20240501_120000_NF";
    entry.extension = "mp4";
    entry.recId = 240501120000.0;
    card_.WriteFile("DCIM/20240501_120000_NF.mp4", "x");
    controller_.SetCardFolder(card_.card());
    controller_.SetRecordingTable({entry});
    controller_.SetUiMode(UiNoCard);
    controller_.SetIndexList({0}, -1);
    controller_.SetUiMode(UiCardReady);
    main_.durationMs = full_.durationMs = 400;  // less than a second
    controller_.SelectRecording(0);
    QCOMPARE(controller_.Mode(), UiPlaying);
    QCOMPARE(controller_.Duration(), 0);

    window_ = std::make_unique<CWndBase>(nullptr, CWndBase::Kind::Main);
    window_->resize(800, 100);
    strip_ = new CGraphDlg(window_.get(), controller_, context_);
    strip_->setGeometry(40, 30, 720, 43);
    strip_->SetupGraph(controller_.Track(), controller_.Store().TimelinePositions(),
                       controller_.Store().BookmarkFlags());
    window_->move(0, 0);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // Under a window manager the window is placed after it is first exposed: the pointer is
    // moved over a marker only once the window is active, where the manager has put it.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  void cleanupTestCase() { window_.reset(); }

  void MarkersStandForPercentSteps() {
    const std::vector<MarkerSlot>& markers = strip_->Slots();
    QCOMPARE(markers.size(), std::size_t{19});  // 5 ... 95 %
    QCOMPARE(markers.front(), (MarkerSlot{25001, 5, 30}));
    QCOMPARE(markers.back(), (MarkerSlot{25019, 95, 678}));
    QVERIFY(strip_->Series().speed.empty());  // no length: no lines
    QCursor::setPos(strip_->ClearMarker(25009)->mapToGlobal(QPoint(6, 30)));
    QTRY_VERIFY(strip_->Tip()->isVisible());
    QCOMPARE(strip_->Tip()->TipText(), QString("45 %"));
  }

  void ClickAsksInPercentAndStores() {
    CxSkinButton* marker = strip_->ClearMarker(25009);
    answerer_.Answer(CMsgBoxDlg::kIdYes);
    QTest::mouseClick(marker, Qt::LeftButton, {}, QPoint(6, 22));
    answerer_.Stop();
    QCOMPARE(answerer_.seen.size(), std::size_t{1});
    QCOMPARE(answerer_.seen[0].text1, QString("[ 45 % ] Do you want to create the bookmark?"));
    QVERIFY(!strip_->SetMarker(25009)->isHidden());
    QVERIFY(strip_->ClearMarker(25009)->isHidden());
    QCOMPARE(test::QueryRows(card_.path() / "DCIM" / "info", u"SELECT TimeIndex FROM tramsol_tbl_rec_bookmark"),
             std::vector<std::string>{"045"});
    QCOMPARE(main_.State(), IPlaybackEngine::kRunning);  // it was playing: it plays on
  }
};

}  // namespace vizo

QTEST_MAIN(vizo::GraphStripPercentTest)
#include "GraphStripPercentTest.moc"
