// The exports as a user meets them in the window: a right click on a list row or on the video
// opens the export menu in the skin's colours; "Export track…" writes the format of the file
// dialog's filter; "Export clip…" opens the clip dialog with its default range, takes the seek
// bar's second, writes the clip with its progress shown and names the file written.

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include "MsgBoxAnswerer.h"
#include "ViewerOnCard.h"
#include "app/ClipDlg.h"
#include "app/ClipRange.h"
#include "player/OrvVideoView.h"
#include "skin/MainLayout.h"
#include "skin/SkinEdit.h"
#include "skin/SkinImages.h"
#include "skin/SkinStatic.h"
#include "skin/xSkinButton.h"
#include "support/FileBytes.h"
#include "support/RunProgram.h"
#include "support/ScreenPixels.h"
#include "support/TempDir.h"
#include "texts/WindowTexts.h"

namespace vizo {

using namespace mainwnd;

namespace {
constexpr int kRecordingSeconds = 24;
const QColor kMenuBack(41, 41, 41), kAmber(255, 204, 0);

QMenu* OpenMenu() {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  return menu && menu->objectName() == QLatin1String("ExportMenu") && menu->isVisible() ? menu : nullptr;
}

// The status as read, without the invisible break hints a long path gets after each folder.
QString ShownText(const CSkinStatic* status) { return QString(status->Text()).remove(QChar(0x200B)); }

QPoint Centre(const QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); }

void SetBox(CSkinEdit* box, const QString& text) {
  QTextEdit* edit = box->InnerEdit();
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}
}  // namespace

class ExportWindowTest : public QObject {
  Q_OBJECT

 private:
  test::ViewerOnCard viewer_;
  test::MsgBoxAnswerer answerer_;
  test::TempDir out_;
  QString filters_;

  CPlaybackController& Controller() { return viewer_.Window().Controller(); }

  // A right click through the X server at the global position; the menu that opens.
  QMenu* RightClick(QPoint global) {
    if (!test::ScreenClick(global, 3)) return nullptr;
    if (!QTest::qWaitFor([] { return OpenMenu() != nullptr; })) return nullptr;
    QMenu* menu = OpenMenu();
    // On the screen in the dashboard's panel grey, where the pointer was.
    if (!QTest::qWaitFor([menu] { return test::PixelsNear(test::ScreenPixels(menu), kMenuBack, 4) > 500; })) {
      return nullptr;
    }
    return menu;
  }

  void ChooseItem(QMenu* menu, int index) {
    QAction* action = menu->actions().at(index);
    QVERIFY(test::ScreenClick(menu->mapToGlobal(menu->actionGeometry(action).center())));
    QTRY_VERIFY(!OpenMenu());
  }

  // The list position of the first recording that is so.
  int RowOf(const std::function<bool(const RecEntry&)>& wanted) {
    const std::vector<int>& rows = Controller().IndexList();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (wanted(Controller().RecordingTable()[static_cast<std::size_t>(rows[i])])) return static_cast<int>(i);
    }
    return -1;
  }
  int TwoFileRow() {
    return RowOf([](const RecEntry& e) { return !e.rearFile.empty() && e.baseName == "2024_0602_130000_0001F"; });
  }

  CClipDlg* OpenClipDialog(QPoint at) {
    QMenu* menu = RightClick(at);
    if (!menu) return nullptr;
    ChooseItem(menu, 1);
    if (!QTest::qWaitFor(
            [this] { return viewer_.Window().ClipDialog() && viewer_.Window().ClipDialog()->isVisible(); }))
      return nullptr;
    CClipDlg* dialog = viewer_.Window().ClipDialog();
    return QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
  }

  void SaveAndWait(CClipDlg* dialog) {
    QSignalSpy ended(dialog, &CClipDlg::WriteEnded);
    QVERIFY(test::ScreenClick(Centre(dialog->Button(CClipDlg::kIdSave))));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 30000);
    QCOMPARE(ended.at(0).at(0).toBool(), true);
  }

  QPoint RowCentre(int row) {
    CIconListBox* list = viewer_.Window().ListPanel()->VisibleList();
    return list->viewport()->mapToGlobal(list->visualItemRect(list->item(row)).center());
  }

 private slots:
  void initTestCase() {
    InitSkinResources();
    viewer_.MakeCard({{"20240601_120000_IF.mp4",
                       {"-d", std::to_string(kRecordingSeconds), "-v", "160x120@10", "96x64@10", "-a", "none"}},
                      {"20240601_121000_IF.mp4", {"-d", "4", "-v", "160x120@10", "-a", "none"}},
                      // Two recordings of one trip: the second starts where the first ends.
                      {"20240601_130000_IF.mp4", {"-d", "6", "-v", "160x120@10", "-a", "none"}},
                      {"20240601_130006_IF.mp4", {"-d", "4", "-v", "160x120@10", "-a", "none", "--lat", "48.5"}}});
    // A camera that writes the rear picture into a file of its own, its positions in freeGPS blocks.
    const std::filesystem::path movie = viewer_.Card() / "DCIM" / "Movie";
    std::filesystem::create_directories(movie);
    test::TestRecordings& made = test::TestRecordings::Shared();
    std::filesystem::copy_file(
        made.Make("export_two_front.mp4", {"-d", "6", "-v", "160x120@10", "-a", "aac", "--family", "novatek"}),
        movie / "2024_0602_130000_0001F.MP4");
    std::filesystem::copy_file(
        made.Make("export_two_rear.mp4", {"-d", "6", "-v", "96x64@10", "-a", "none", "--no-records"}),
        movie / "2024_0602_130000_0002R.MP4");
    // Its next recording of the trip, starting where it ends, front and rear.
    std::filesystem::copy_file(made.Make("export_two_next_front.mp4", {"-d", "6", "-v", "160x120@10", "-a", "aac",
                                                                       "--family", "novatek", "--lat", "48.5"}),
                               movie / "2024_0602_130006_0003F.MP4");
    std::filesystem::copy_file(
        made.Make("export_two_rear.mp4", {"-d", "6", "-v", "96x64@10", "-a", "none", "--no-records"}),
        movie / "2024_0602_130006_0004R.MP4");
    // Another trip whose next recording has the front file alone.
    std::filesystem::copy_file(movie / "2024_0602_130000_0001F.MP4", movie / "2024_0602_140000_0005F.MP4");
    std::filesystem::copy_file(movie / "2024_0602_130000_0002R.MP4", movie / "2024_0602_140000_0006R.MP4");
    std::filesystem::copy_file(movie / "2024_0602_130006_0003F.MP4", movie / "2024_0602_140006_0007F.MP4");
  }
  void init() {
    viewer_.Open();
    viewer_.Window().SetSaveChooser([this](const QString& suggested, const QString& filters, QString* filter) {
      filters_ = filters;
      const QString name = QFileInfo(suggested).completeBaseName();
      if (filters.contains(QLatin1String("*.kml"))) {
        *filter = QStringLiteral("KML (*.kml)");
        return out_.path().c_str() + QStringLiteral("/") + name;  // the filter's ending is added
      }
      return out_.path().c_str() + QStringLiteral("/") + QFileInfo(suggested).fileName();
    });
    viewer_.PlayRow(0);
  }
  void cleanup() {
    answerer_.Stop();
    viewer_.Close();
  }

  // The row that is not open: its track is read from its file; the format is the filter's.
  void RowMenuExportsTheTrackInTheFiltersFormat() {
    QMenu* menu = RightClick(RowCentre(1));
    QVERIFY(menu);
    test::SaveScreenshot(test::ScreenPixels(menu->geometry().adjusted(-220, -60, 40, 40)), "export-menu.png");
    // The two exports, then apart from them the card's time offset.
    QCOMPARE(menu->actions().size(), 4);
    QCOMPARE(menu->actions().at(0)->text(), QString::fromUtf8("Export track…"));
    QCOMPARE(menu->actions().at(1)->text(), QString::fromUtf8("Export clip…"));
    QVERIFY(menu->actions().at(2)->isSeparator());
    QCOMPARE(menu->actions().at(3)->text(), QString::fromUtf8("Time offset…"));
    answerer_.Answer(CMsgBoxDlg::kIdOk);
    ChooseItem(menu, 0);
    QTRY_COMPARE(answerer_.seen.size(), std::size_t{1});
    QCOMPARE(filters_, QStringLiteral("GPX (*.gpx);;KML (*.kml);;CSV (*.csv)"));
    QCOMPARE(answerer_.seen[0].text1, QStringLiteral("The track was written."));
    const auto file = out_.path() / "20240601_121000_IF.kml";
    QVERIFY(std::filesystem::exists(file));
    const std::string kml = test::ReadBytes(file);
    QVERIFY(kml.find("<name>20240601_121000_IF.mp4</name>") != std::string::npos);
    QVERIFY(kml.find("<LineString>") != std::string::npos);
    QCOMPARE(Controller().CurrentEntry(), 0);  // the open recording stays open
  }

  void VideoMenuClipDialogWritesTheRange() {
    QMenu* menu = RightClick(Centre(viewer_.Window().FrontView()));
    QVERIFY(menu);
    ChooseItem(menu, 1);
    QTRY_VERIFY(viewer_.Window().ClipDialog() && viewer_.Window().ClipDialog()->isVisible());
    CClipDlg* dialog = viewer_.Window().ClipDialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // 10 s before to 20 s after the second it opened at, within the recording.
    const ClipSpan span = DefaultClipSpan(dialog->Source().currentSecond, kRecordingSeconds);
    QCOMPARE(dialog->FromBox()->Text(), QString::fromStdString(FormatClipTime(span.from)));
    QCOMPARE(dialog->ToBox()->Text(), QString::fromStdString(FormatClipTime(span.to)));
    QVERIFY(!dialog->OneFileBox());  // one file holds both cameras already

    // The window stays usable: a click on the seek bar's middle, then "Now" takes its second.
    const Rect seek = kSliders[0].place;
    QCOMPARE(kSliders[0].id, static_cast<int>(kSeek));
    QVERIFY(test::ScreenClick(viewer_.Window().mapToGlobal(QPoint(seek.x + seek.w / 2, seek.y + seek.h / 2))));
    QTRY_VERIFY(Controller().CurrentSecond() >= kRecordingSeconds / 2 - 2 &&
                Controller().CurrentSecond() <= kRecordingSeconds / 2 + 2);
    QVERIFY(test::ScreenClick(Centre(dialog->Button(CClipDlg::kIdFromSeekBar))));
    QTRY_COMPARE(dialog->FromBox()->Text(), QString::fromStdString(FormatClipTime(Controller().CurrentSecond())));

    // Typed times: a bad range is said and nothing is asked or written.
    SetBox(dialog->FromBox(), QStringLiteral("0:05"));
    SetBox(dialog->ToBox(), QStringLiteral("3"));
    QVERIFY(test::ScreenClick(Centre(dialog->Button(CClipDlg::kIdSave))));
    QTRY_COMPARE(dialog->Status()->Text(), QString::fromUtf8("The end must come after the start (seconds or m:ss)."));
    for (const auto& entry : std::filesystem::directory_iterator(out_.path()))
      QVERIFY(entry.path().extension() != ".mp4");

    SetBox(dialog->ToBox(), QStringLiteral("0:09.5"));
    QVERIFY(test::ScreenClick(Centre(dialog->Button(CClipDlg::kIdSave))));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->Writing() && !dialog->Written().isEmpty(), 30000);
    const QString written = dialog->Written();
    QCOMPARE(QFileInfo(written).fileName(), QStringLiteral("20240601_120000_IF_5-10.mp4"));
    QVERIFY(ShownText(dialog->Status()).contains(written));
    QVERIFY(dialog->Status()->Text().endsWith(QString::fromUtf8("0:05 – 0:09.5")));
    QCOMPARE(dialog->ProgressShown(), 1.0);
    // The whole bar shows on the screen in amber, under the name of the file.
    QTRY_VERIFY(test::PixelsNear(test::ScreenPixels(dialog), kAmber, 6) > 280 * 8);
    test::SaveScreenshot(test::ScreenPixels(dialog), "clip-dialog.png");
    const test::ProgramResult probe = test::RunProgram(
        {"ffprobe", "-v", "error", "-show_entries", "stream=codec_type", "-of", "csv=p=0", written.toStdString()});
    QCOMPARE(QString::fromStdString(probe.out), QStringLiteral("video\nvideo\nsubtitle\n"));

    // Close: the dialog goes, the window plays on.
    QVERIFY(test::ScreenClick(Centre(dialog->Button(CClipDlg::kIdCancel))));
    QTRY_VERIFY(!dialog->isVisible());
  }

  // A two-file recording's row: the clip of both files, named in the dialog; with the check
  // box ticked, one file with both cameras' video; without the rear file, the front alone, said.
  void TwoFileRowClipsBothCamerasInTwoFilesOrOne() {
    const int row = TwoFileRow();
    QVERIFY(row >= 0);
    CClipDlg* dialog = OpenClipDialog(RowCentre(row));
    QVERIFY(dialog);
    QAbstractButton* oneFile = dialog->OneFileBox();
    QVERIFY(oneFile && oneFile->isVisible());
    QVERIFY(!oneFile->isChecked());
    // Its caption fits beside the box in every language.
    for (int lang = 0; lang < 5; ++lang) {
      const QString caption = QString::fromUtf8(kClipRearTexts.oneFile.in(lang));
      QVERIFY2(QFontMetrics(oneFile->font()).horizontalAdvance(caption) + 24 <= oneFile->width(), qPrintable(caption));
    }
    SetBox(dialog->FromBox(), QStringLiteral("1"));
    SetBox(dialog->ToBox(), QStringLiteral("0:04"));
    SaveAndWait(dialog);
    const QString front = dialog->Written();
    const QString rear = dialog->WrittenRear();
    QCOMPARE(QFileInfo(front).fileName(), QStringLiteral("2024_0602_130000_0001F_1-4.mp4"));
    QCOMPARE(QFileInfo(rear).fileName(), QStringLiteral("2024_0602_130000_0001F_1-4_rear.mp4"));
    QCOMPARE(QFileInfo(rear).dir(), QFileInfo(front).dir());
    QVERIFY(ShownText(dialog->Status()).contains(front + QLatin1Char('\n') + rear));
    const auto streams = [](const QString& file) {
      return QString::fromStdString(test::RunProgram({"ffprobe", "-v", "error", "-show_entries",
                                                      "stream=codec_type,width", "-of", "csv=p=0", file.toStdString()})
                                        .out);
    };
    // The front keeps its sound and its positions, now in a text track; the rear is its picture.
    QCOMPARE(streams(front), QStringLiteral("video,160\naudio\nsubtitle,N/A\n"));
    QCOMPARE(streams(rear), QStringLiteral("video,96\n"));
    std::filesystem::remove(QStringToPath(front));
    std::filesystem::remove(QStringToPath(rear));

    // The check box, clicked through the X server: its amber tick on the screen, in the box.
    const auto tickPixels = [oneFile] {
      return test::PixelsNear(test::ScreenPixels(oneFile).copy(0, 0, oneFile->height(), oneFile->height()), kAmber, 40);
    };
    QCOMPARE(tickPixels(), 0);
    QVERIFY(test::ScreenClickOn(oneFile, QPoint(8, oneFile->height() / 2)));
    QTRY_VERIFY(oneFile->isChecked());
    QTRY_VERIFY(tickPixels() > 12);
    SaveAndWait(dialog);
    QCOMPARE(dialog->Written(), front);
    QVERIFY(dialog->WrittenRear().isEmpty());
    QCOMPARE(streams(front), QStringLiteral("video,160\nvideo,96\naudio\nsubtitle,N/A\n"));
    QVERIFY(!std::filesystem::exists(QStringToPath(rear)));
    QTRY_VERIFY(test::PixelsNear(test::ScreenPixels(dialog), kAmber, 6) > 280 * 8);
    test::SaveScreenshot(test::ScreenPixels(dialog), "clip-dialog-two-file.png");

    // The rear file gone since the card was read: the front alone, and the dialog says so.
    const std::filesystem::path rearSource =
        viewer_.Card() /
        Controller().RecordingTable()[static_cast<std::size_t>(Controller().IndexList()[row])].rearFile;
    const std::filesystem::path away = rearSource.string() + ".away";
    std::filesystem::rename(rearSource, away);
    SaveAndWait(dialog);
    std::filesystem::rename(away, rearSource);
    QCOMPARE(dialog->Written(), front);
    QCOMPARE(streams(front), QStringLiteral("video,160\naudio\nsubtitle,N/A\n"));
    QVERIFY(dialog->Status()->Text().contains(QString::fromUtf8(kClipRearTexts.rearMissing.in(kLanguageEnglish))));
    QVERIFY(test::ScreenClick(Centre(dialog->Button(CClipDlg::kIdCancel))));
    QTRY_VERIFY(!dialog->isVisible());
  }

  // A range past the end of a recording goes on into the next one of the trip, and says so.
  void RangePastTheEndGoesOnIntoTheNextRecording() {
    const int row = RowOf([](const RecEntry& e) { return e.baseName == "20240601_130000_IF"; });
    QVERIFY(row >= 0);
    CClipDlg* dialog = OpenClipDialog(RowCentre(row));
    QVERIFY(dialog);
    QVERIFY(!dialog->OneFileBox());
    SetBox(dialog->FromBox(), QStringLiteral("3"));
    SetBox(dialog->ToBox(), QStringLiteral("0:08"));
    SaveAndWait(dialog);
    const QString written = dialog->Written();
    QCOMPARE(QFileInfo(written).fileName(), QStringLiteral("20240601_130000_IF_3-8.mp4"));
    QVERIFY(
        dialog->Status()->Text().contains(QStringLiteral("Goes on into the next recording: 20240601_130006_IF.mp4")));
    QVERIFY(dialog->Status()->Text().endsWith(QString::fromUtf8("0:03 – 0:08")));
    const test::ProgramResult probe = test::RunProgram(
        {"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", written.toStdString()});
    QVERIFY2(std::abs((probe.out.empty() ? 0.0 : std::stod(probe.out)) - 5.0) < 0.15, probe.out.c_str());
    test::SaveScreenshot(test::ScreenPixels(dialog), "clip-dialog-joined.png");
    QVERIFY(test::ScreenClick(Centre(dialog->Button(CClipDlg::kIdCancel))));
    QTRY_VERIFY(!dialog->isVisible());
  }

  // A two-file recording paused near its end: the clip dialog's default range runs on into the
  // next recording of the trip and says so; both cameras' clips go on into their next files.
  void TwoFileRowNearItsEndDefaultsIntoTheNextRecording() {
    const int row = TwoFileRow();
    QVERIFY(row >= 0);
    CIconListBox* list = viewer_.Window().ListPanel()->VisibleList();
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTRY_COMPARE(Controller().CurrentEntry(), Controller().IndexList()[static_cast<std::size_t>(row)]);
    QTRY_VERIFY(!Controller().Loading());
    viewer_.Click(kPause);
    QCOMPARE(Controller().Mode(), UiPaused);
    const Rect seek = kSliders[0].place;
    const double fraction = 4.5 / Controller().Duration();
    QVERIFY(test::ScreenClick(
        viewer_.Window().mapToGlobal(QPoint(seek.x + static_cast<int>(seek.w * fraction), seek.y + seek.h / 2))));
    QTRY_COMPARE(Controller().CurrentSecond(), 4);

    CClipDlg* dialog = OpenClipDialog(Centre(viewer_.Window().FrontView()));
    QVERIFY(dialog);
    QCOMPARE(dialog->Source().currentSecond, 4);
    // 10 s before to 20 s after, past the end of these 6 s, said before anything is written.
    QCOMPARE(dialog->FromBox()->Text(), QStringLiteral("0:00"));
    QCOMPARE(dialog->ToBox()->Text(), QStringLiteral("0:24"));
    const QString goesOn = QStringLiteral("Goes on into the next recording: 2024_0602_130006_0003F.MP4");
    QCOMPARE(dialog->Status()->Text(), goesOn);
    // The note shows on the screen: light text on the panel where the status is.
    QTRY_VERIFY(test::PixelsNear(test::ScreenPixels(dialog->Status()), QColor(204, 204, 204), 60) > 50);
    test::SaveScreenshot(test::ScreenPixels(dialog), "clip-dialog-goes-on.png");

    SaveAndWait(dialog);
    const QString front = dialog->Written();
    const QString rear = dialog->WrittenRear();
    QCOMPARE(QFileInfo(front).fileName(), QStringLiteral("2024_0602_130000_0001F_0-24.mp4"));
    QCOMPARE(QFileInfo(rear).fileName(), QStringLiteral("2024_0602_130000_0001F_0-24_rear.mp4"));
    QVERIFY(ShownText(dialog->Status()).contains(front + QLatin1Char('\n') + rear));
    QVERIFY(dialog->Status()->Text().contains(goesOn));
    // Both recordings' seconds: 6 s of each, in each camera's file.
    QVERIFY(dialog->Status()->Text().endsWith(QString::fromUtf8("0:00 – 0:12")));
    for (const QString& file : {front, rear}) {
      const test::ProgramResult probe = test::RunProgram(
          {"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", file.toStdString()});
      QVERIFY2(std::abs((probe.out.empty() ? 0.0 : std::stod(probe.out)) - 12.0) < 0.15, probe.out.c_str());
    }
    QTRY_VERIFY(test::PixelsNear(test::ScreenPixels(dialog), kAmber, 6) > 280 * 8);
    test::SaveScreenshot(test::ScreenPixels(dialog), "clip-dialog-two-file-joined.png");
    QVERIFY(test::ScreenClick(Centre(dialog->Button(CClipDlg::kIdCancel))));
    QTRY_VERIFY(!dialog->isVisible());
  }

  // The next recording without a rear file: the front clip goes on into it, the rear one ends
  // with this recording, and the dialog says both.
  void TwoFileRowIntoANextWithoutRearSaysTheRearEnds() {
    const int row = RowOf([](const RecEntry& e) { return e.baseName == "2024_0602_140000_0005F"; });
    QVERIFY(row >= 0);
    CClipDlg* dialog = OpenClipDialog(RowCentre(row));
    QVERIFY(dialog);
    SetBox(dialog->FromBox(), QStringLiteral("3"));
    SetBox(dialog->ToBox(), QStringLiteral("0:10"));
    SaveAndWait(dialog);
    const QString front = dialog->Written();
    const QString rear = dialog->WrittenRear();
    QCOMPARE(QFileInfo(rear).fileName(), QStringLiteral("2024_0602_140000_0005F_3-10_rear.mp4"));
    const QString status = dialog->Status()->Text();
    QVERIFY2(status.contains(QString::fromUtf8(kClipRearTexts.rearNotJoined.in(kLanguageEnglish))), qPrintable(status));
    QVERIFY(status.contains(QStringLiteral("Goes on into the next recording: 2024_0602_140006_0007F.MP4")));
    const auto duration = [](const QString& file) {
      const test::ProgramResult probe = test::RunProgram(
          {"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", file.toStdString()});
      return probe.out.empty() ? 0.0 : std::stod(probe.out);
    };
    QVERIFY(std::abs(duration(front) - 7.0) < 0.15);
    QVERIFY(std::abs(duration(rear) - 3.0) < 0.15);
    // The range written ends what it says.
    QVERIFY(status.endsWith(QString::fromUtf8("0:03 – 0:10")));
    QTRY_VERIFY(test::PixelsNear(test::ScreenPixels(dialog), kAmber, 6) > 280 * 8);
    test::SaveScreenshot(test::ScreenPixels(dialog), "clip-dialog-rear-ends.png");
    QVERIFY(test::ScreenClick(Centre(dialog->Button(CClipDlg::kIdCancel))));
    QTRY_VERIFY(!dialog->isVisible());
  }

  // The menu in another of the languages.
  void MenuInRussian() {
    viewer_.Close();
    viewer_.Open(kLanguageRussian);
    viewer_.PlayRow(0);
    QMenu* menu = RightClick(RowCentre(0));
    QVERIFY(menu);
    QCOMPARE(menu->actions().at(0)->text(), QString::fromUtf8("Экспорт трека…"));
    QCOMPARE(menu->actions().at(1)->text(), QString::fromUtf8("Экспорт фрагмента…"));
    QCOMPARE(menu->actions().at(3)->text(), QString::fromUtf8("Смещение времени…"));
    menu->close();
    QTRY_VERIFY(!OpenMenu());
  }
};

}  // namespace vizo

QTEST_MAIN(vizo::ExportWindowTest)
#include "ExportWindowTest.moc"
