// The cards of other cameras' families in the real main window, end to end: each card laid out
// with that camera's names and folders, the recording listed under its kind, opened with a
// double click, paused at a second whose speed and G the window shows as the command line
// reads them from the file, a bookmark and a memo stored under the recording's key and read
// back when the card is opened again, and capture writing one picture per camera.

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <memory>
#include <sstream>

#include "MsgBoxAnswerer.h"
#include "ViewerOnCard.h"
#include "platform/AppPaths.h"
#include "playback/GraphDlg.h"
#include "playback/GraphSeries.h"
#include "playback/MemoDlg.h"
#include "skin/MainFace.h"
#include "skin/SkinEdit.h"
#include "skin/SkinImages.h"
#include "skin/SkinStatic.h"
#include "store/StoreSchema.h"
#include "support/CliRunner.h"
#include "support/ScreenPixels.h"
#include "support/StoreRows.h"

namespace vizo {

using namespace mainwnd;

namespace {

constexpr int kSeconds = 16;  // long enough for the graph strip's first bookmark marker (5 s)
constexpr int kPausedAt = 9;

// One second of the command line's track table: G level and speed.
struct TrackRow {
  int gLevel = 0;
  int speed = 0;
};

std::vector<TrackRow> CliTrack(const std::filesystem::path& file) {
  const test::CliResult run = test::RunCli({"track", file.string()});
  std::vector<TrackRow> rows;
  if (run.exitCode != 0) return rows;
  std::istringstream lines(run.out);
  std::string line;
  std::getline(lines, line);  // the summary
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<std::string> f;
    for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
    if (f.size() == 8) rows.push_back({std::stoi(f[6]), std::stoi(f[7])});
  }
  return rows;
}

}  // namespace

class FamilyCardsWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test::ViewerOnCard> viewer_;
  test::MsgBoxAnswerer boxes_;

  CVizoViewerDlg& Window() { return viewer_->Window(); }
  CPlaybackController& Controller() { return Window().Controller(); }
  CGraphDlg& Strip() { return *Window().findChild<CGraphDlg*>(); }
  const RecEntry& Current() {
    return Controller().RecordingTable()[static_cast<std::size_t>(Controller().CurrentEntry())];
  }

  // A recording of the family at the card's relative path; a rear file has no records, as the
  // rear lens writes none.
  void Make(const std::string& family, const std::string& path, const char* start = "20240501130000",
            int seconds = kSeconds) {
    std::vector<std::string> args = {"-d", std::to_string(seconds), "-a", "none"};
    if (family.empty()) {
      args.insert(args.end(), {"-v", "96x64@10", "--no-records"});
    } else {
      args.insert(args.end(), {"--family", family, "-v", "160x120@10", "--start", start, "--seed", "5"});
      args.insert(args.end(), {"--speed-from", "20", "--speed-to", "80", "-g", "4", "8", "12"});
    }
    const std::string made =
        test::TestRecordings::Shared().Make(family + "_" + std::filesystem::path(path).filename().string(), args);
    const std::filesystem::path to = viewer_->Card() / path;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(made, to);
  }

  // Plays the row of the loaded card whose time is this, with a double click.
  void PlayRowAt(const QString& time) {
    CIconListBox* list = Window().ListPanel()->VisibleList();
    for (int row = 0; row < list->count(); ++row) {
      QListWidgetItem* item = list->item(row);
      if (!item->text().contains(time)) continue;
      if (item->data(Qt::UserRole).toInt() == 1) return;  // playing already
      const QPoint at = list->visualItemRect(item).center();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
      QTRY_COMPARE(item->data(Qt::UserRole).toInt(), 1);
      QTRY_VERIFY(!Controller().Loading());
      if (Window().MainPlayer().VideoStreamCount() >= 2) QTRY_VERIFY(Window().RearWindow()->isVisible());
      return;
    }
    QFAIL(qPrintable("no row of " + time));
  }

  // The pixels of the strip's lines at a second, read from the screen.
  int LinePixelsAt(const QImage& strip, int second, const TrackRow& row) {
    const int x = Controller().Store().TimelinePositions()[static_cast<std::size_t>(second)];
    int found = 0;
    found += test::PixelsNear(strip.copy(x - 1, SpeedPixel(row.speed) - 1, 3, 3), QColor(60, 120, 40), 10) > 0;
    const int gY = GLevelPixel(row.gLevel);
    if (gY >= 0) found += test::PixelsNear(strip.copy(x - 1, gY - 1, 3, 3), QColor(140, 40, 10), 10) > 0;
    return found;
  }

 private slots:
  void initTestCase() { InitSkinResources(); }
  void cleanup() {
    boxes_.Stop();
    if (viewer_) viewer_->Close();
    viewer_.reset();
  }

  void CardPlaysAndKeepsItsNotes_data() {
    QTest::addColumn<QString>("familyName");
    QTest::addColumn<QString>("frontName");
    QTest::addColumn<QString>("rearName");
    QTest::addColumn<QString>("laterName");  // a minute later, in the same folder
    QTest::addColumn<int>("kind");
    QTest::newRow("novatek") << QString("novatek") << QString("DCIM/Movie/2024_0501_130000_0001F.MP4")
                             << QString("DCIM/Movie/2024_0501_130000_0002R.MP4")
                             << QString("DCIM/Movie/2024_0501_130100_0003F.MP4") << int{kKindNormal};
    QTest::newRow("blackvue") << QString("blackvue") << QString("Record/20240501_130000_EF.mp4")
                              << QString("Record/20240501_130000_ER.mp4") << QString("Record/20240501_130100_EF.mp4")
                              << int{kKindEvent};
    QTest::newRow("nmea") << QString("nmea") << QString("DCIM/evt_rec/EVT_2024_05_01_13_00_00.MP4") << QString()
                          << QString("DCIM/evt_rec/EVT_2024_05_01_13_01_00.MP4") << int{kKindEvent};
    QTest::newRow("thinkware") << QString("thinkware") << QString("cont_rec/REC_2024_05_01_13_00_00_F.MP4") << QString()
                               << QString("cont_rec/REC_2024_05_01_13_01_00_F.MP4") << int{kKindNormal};
    QTest::newRow("garmin") << QString("garmin") << QString("DCIM/105UNSVD/GRMN0042.MP4") << QString()
                            << QString("DCIM/105UNSVD/GRMN0043.MP4") << int{kKindNormal};
    QTest::newRow("70mai") << QString("70mai") << QString("Parking/PA20240501-130000-000007.MP4") << QString()
                           << QString("Parking/PA20240501-130100-000008.MP4") << int{kKindParking};
  }
  void CardPlaysAndKeepsItsNotes() {
    QFETCH(QString, familyName);
    QFETCH(QString, frontName);
    QFETCH(QString, rearName);
    QFETCH(QString, laterName);
    QFETCH(int, kind);
    const std::string family = familyName.toStdString(), front = frontName.toStdString(), rear = rearName.toStdString();
    viewer_ = std::make_unique<test::ViewerOnCard>();
    viewer_->MakeCard({});
    Make(family, front);
    if (!rear.empty()) Make("", rear);
    Make(family, laterName.toStdString(), "20240501130100", 6);
    const std::vector<TrackRow> cli = CliTrack(viewer_->Card() / front);
    QCOMPARE(static_cast<int>(cli.size()), kSeconds + 1);
    QVERIFY2(cli[kPausedAt].speed > 0, "the command line reads no speed");
    const std::filesystem::path pictures = CaptureFolder();
    std::filesystem::remove_all(pictures);

    viewer_->Open();
    viewer_->PlayRow(0);
    PlayRowAt("13h00m00s");
    QCOMPARE(Window().ListPanel()->RowCount(), 2);
    QCOMPARE(static_cast<int>(Current().kind), kind);
    for (int row = 0; row < 2; ++row)
      QCOMPARE(Window().ListPanel()->VisibleList()->item(row)->text().left(1), QString::number(kind));
    QCOMPARE(Window().MainPlayer().VideoStreamCount(), rear.empty() ? 1 : 2);

    // Paused at a second through a click on the seek bar.
    viewer_->Click(kPause);
    QCOMPARE(Controller().Mode(), UiPaused);
    const double fraction = (kPausedAt + 0.5) / Controller().Duration();
    QVERIFY(test::ScreenClick(Window().mapToGlobal(QPoint(90 + static_cast<int>(720 * fraction), 504))));
    QTRY_COMPARE(Controller().CurrentSecond(), kPausedAt);
    QTRY_COMPARE(Window().Face().Text(kSpeedText)->Text(), QString("%1 km/h").arg(cli[kPausedAt].speed));
    const SensorTrack& track = Controller().Track();
    QCOMPARE(track.speeds[kPausedAt], cli[kPausedAt].speed);
    QCOMPARE(track.gLevels[kPausedAt], cli[kPausedAt].gLevel);
    // The strip on the screen draws the command line's speed and G around the paused second.
    const QImage strip = test::ScreenPixels(&Strip());
    int drawn = 0, expected = 0;
    for (int s = kPausedAt - 3; s <= kPausedAt + 3; ++s) {
      if (s % kMarkerStep == 0) continue;  // under a marker
      const TrackRow& row = cli[static_cast<std::size_t>(s)];
      if (SpeedPixel(row.speed) == GLevelPixel(row.gLevel)) continue;  // where the lines cross the later one shows
      drawn += LinePixelsAt(strip, s, row);
      expected += GLevelPixel(row.gLevel) >= 0 ? 2 : 1;
    }
    QVERIFY2(expected >= 8 && drawn == expected, qPrintable(QString("%1 of %2").arg(drawn).arg(expected)));

    // A bookmark from the strip's first marker and a memo, stored under the recording's key.
    QVERIFY(!Strip().Slots().empty());
    const int marker = Strip().Slots().front().id;
    boxes_.Answer(CMsgBoxDlg::kIdYes);
    QVERIFY(test::ScreenClick(Strip().ClearMarker(marker)->mapToGlobal(QPoint(6, 22))));
    QTRY_VERIFY(!Strip().SetMarker(marker)->isHidden());
    boxes_.Stop();
    const QString memo = QString::fromStdString("memo of " + family);
    viewer_->WithMemoDialog([&](CMemoDlg& dialog) {
      QTest::keyClicks(dialog.MemoBox()->InnerEdit(), memo);
      QTest::mouseClick(dialog.Button(CMemoDlg::kIdOk), Qt::LeftButton);
    });
    QTRY_COMPARE(Window().Face().MemoDisplay()->Text(), memo);
    const std::string key = Current().StoreKey();
    const std::string folder = std::filesystem::path(front).parent_path().string();
    const std::filesystem::path store = store::StoreFilePath(viewer_->Card().string() + "/", folder);
    const std::u16string recId = QString::fromStdString(key).toStdU16String();
    QCOMPARE(test::QueryRows(store, u"SELECT TimeIndex FROM tramsol_tbl_rec_bookmark WHERE RecId = '" + recId + u"'"),
             std::vector<std::string>{"005"});
    QCOMPARE(test::QueryRows(store, u"SELECT RecMemo FROM tramsol_tbl_rec_memo WHERE RecId = '" + recId + u"'"),
             std::vector<std::string>{memo.toStdString()});

    // Capture: one picture per camera.
    boxes_.Answer(CMsgBoxDlg::kIdOk);
    viewer_->Click(kCapture);
    QTRY_VERIFY(!boxes_.seen.empty());
    boxes_.Stop();
    const QStringList files = QDir(PathToQString(pictures)).entryList({"*.jpg"}, QDir::Files, QDir::Name);
    QCOMPARE(files.size(), rear.empty() ? 1 : 2);
    QCOMPARE(QImage(PathToQString(pictures) + "/" + files[0]).size(), QSize(160, 120));
    test::SaveScreenshot(test::ScreenPixels(&Window()), QString::fromStdString("family-" + family + ".png"));

    // The card opened again: the bookmark and the memo come back from the store.
    viewer_->Close();
    viewer_->Open();
    viewer_->PlayRow(0);
    PlayRowAt("13h01m00s");  // the other recording of the folder has notes of its own: none
    const std::u16string laterId = QString::fromStdString(Current().StoreKey()).toStdU16String();
    QVERIFY(laterId != recId);
    QCOMPARE(Window().Face().MemoDisplay()->Text(), QString());
    QVERIFY(std::ranges::none_of(Controller().Store().BookmarkFlags(), [](unsigned char f) { return f == 1; }));
    QCOMPARE(test::QueryRows(store, u"SELECT TimeIndex FROM tramsol_tbl_rec_bookmark WHERE RecId = '" + laterId + u"'"),
             std::vector<std::string>{});
    PlayRowAt("13h00m00s");
    QTRY_COMPARE(Window().Face().MemoDisplay()->Text(), memo);
    QVERIFY(!Strip().Slots().empty());
    QVERIFY(!Strip().SetMarker(marker)->isHidden());
    QCOMPARE(Controller().Store().BookmarkFlags()[5], 1);
  }
};

}  // namespace vizo

QTEST_MAIN(vizo::FamilyCardsWindowTest)
#include "FamilyCardsWindowTest.moc"
