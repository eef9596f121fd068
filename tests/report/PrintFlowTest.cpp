// Printing from the main window in a real window: the waiting box closed by the program, the
// report's files in the temporary folder, the print preview opened by the print window, and the
// preview's page printed to a PDF file of one page on A4 and on Letter paper.

#include <QElapsedTimer>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTest>
#include <fstream>

#include "MainWindowDriver.h"
#include "PageUnits.h"
#include "app/PrintWindowLink.h"
#include "platform/NumText.h"
#include "platform/Utf.h"
#include "platform/WebEngineStart.h"
#include "report/PrintDlg.h"
#include "report/ReportFiles.h"
#include "support/FileBytes.h"
#include "support/FullDisk.h"
#include "support/RunProgram.h"
#include "support/ScreenPixels.h"
#include "support/TempDir.h"

namespace vizo {

using namespace mainwnd;

namespace {

// The map windows as far as printing uses them; the capture map is a drawn street map.
class FakeMapWindows : public IMapWindows {
 public:
  void ShowCurrent(bool) override {}
  void MoveTo(const PositionRow&) override {}
  void ShowRoute(const MapRoute&) override {}
  void ShowRouteProgress(int) override {}
  void CentreAfterCardLoad() override {}
  void FollowMainWindow() override {}
  void SetActive(bool) override {}
  void EnableWindows(bool) override {}
  void HideSmall() override { ++hidden; }
  void RestoreSmall(bool) override { ++restored; }
  void PreparePrintView(double latitude, double longitude) override { prepared = {latitude, longitude}; }
  QImage TakePrintMap() override {
    QImage map(300, 450, QImage::Format_RGB32);
    map.fill(QColor(236, 232, 224));
    QPainter p(&map);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 14));
    p.drawLine(0, 120, 300, 260);
    p.drawLine(90, 0, 170, 450);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 48, 30));
    p.drawEllipse(QPointF(150, 225), 9, 9);
    return map;
  }
  int hidden = 0;
  int restored = 0;
  PositionRow prepared;
};

std::string PageText(const std::filesystem::path& file) {
  const std::string bytes = test::ReadBytes(file);
  if (bytes.size() < 2 || bytes.substr(0, 2) != "\xFF\xFE") return {};
  return Utf16ToUtf8(test::PageUnits(bytes));
}

}  // namespace

class PrintFlowTest : public QObject {
  Q_OBJECT

 private:
  test::TempDir home_;
  std::filesystem::path card_;
  std::unique_ptr<CVizoViewerDlg> window_;
  std::unique_ptr<CPrintDlg> print_;
  std::unique_ptr<CPrintWindowLink> link_;
  FakeMapWindows maps_;

  CVizoViewerDlg& Window() { return *window_; }
  std::filesystem::path Temp() const { return home_.path() / "temp"; }

  void MakeWindow(const std::filesystem::path& temp, bool withMaps) {
    CVizoViewerDlg::Options options;
    options.settingsFile = home_.path() / "vizoviewer.ini";
    options.tempFolder = temp;
    window_ = std::make_unique<CVizoViewerDlg>(options);
    print_ = std::make_unique<CPrintDlg>(window_.get());
    link_ = std::make_unique<CPrintWindowLink>(*print_);
    window_->SetPrintWindow(link_.get());
    maps_ = FakeMapWindows();
    if (withMaps) window_->SetMapWindows(&maps_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  // Presses print and waits for the preview; the waiting box's lines and the time it took.
  // With pressAgain, print is pressed once more as soon as the window is enabled again, well
  // within the busy time, and must be ignored.
  QStringList PrintToPreview(qint64* elapsedMs = nullptr, bool pressAgain = false) {
    QStringList lines;
    bool disabledMeanwhile = false;
    test::WhenBoxOpens([&](CMsgBoxDlg& box) {
      lines = {box.Text1()->Text(), box.Text2()->Text()};
      disabledMeanwhile = !Window().isEnabled();
    });
    QElapsedTimer clock;
    clock.start();
    test::ClickControl(Window(), kPrint);
    [&] {
      QVERIFY(disabledMeanwhile);
      QVERIFY(test::OpenBox() == nullptr);  // timer 9 closed it
      if (pressAgain) {
        QTRY_VERIFY(Window().isEnabled());
        QVERIFY(Window().Busy());
        QTest::mouseClick(Window().GetDlgItem(kPrint), Qt::LeftButton);
        QVERIFY(test::OpenBox() == nullptr);
        QVERIFY(!Window().IsTimerActive(CVizoViewerDlg::kTimerPrintFrames));
      }
      QTRY_VERIFY_WITH_TIMEOUT(print_->Preview() && print_->Preview()->isVisible(), 30000);
    }();
    if (elapsedMs) *elapsedMs = clock.elapsed();
    return lines;
  }

  // Prints the preview's document to a PDF file on the paper and returns its page count; the
  // page is kept as a PNG picture beside it (and among the screenshots when asked for).
  int PrintPreviewToPdf(QPageSize::PageSizeId paper, const QString& name) {
    QPrinter& printer = print_->Printer();
    const QString pdf = PathToQString(home_.path() / (name + ".pdf").toStdString());
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(paper));
    printer.setOutputFileName(pdf);
    auto* widget = print_->Preview()->findChild<QPrintPreviewWidget*>();
    if (!widget) return -1;
    widget->updatePreview();
    widget->print();
    const auto info = test::RunProgram({"pdfinfo", pdf.toStdString()});
    int pages = -1;
    const auto at = info.out.find("Pages:");
    if (at != std::string::npos) pages = WToI(info.out.substr(at + 6));
    const std::string png = (home_.path() / name.toStdString()).string();
    test::RunProgram({"pdftoppm", "-png", "-r", "60", "-singlefile", pdf.toStdString(), png});
    if (qEnvironmentVariableIsSet("VIZO_SCREENSHOTS")) {
      QImage(QString::fromStdString(png + ".png")).save(qEnvironmentVariable("VIZO_SCREENSHOTS") + "/" + name + ".png");
      test::SaveScreenshot(test::ScreenPixels(print_->Preview()), QStringLiteral("print-preview.png"));
    }
    return pages;
  }

  // Share of the page's pixels that are not white: a blank page has none.
  static double InkShare(const QString& png) {
    const QImage page = QImage(png).convertToFormat(QImage::Format_RGB32);
    if (page.isNull()) return 0;
    int inked = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) inked += qGray(page.pixel(x, y)) < 200;
    return double(inked) / (page.width() * page.height());
  }

 private slots:
  void initTestCase() {
    InitSkinResources();
    card_ = home_.path() / "card";
    test::MakeReportCard(card_);
  }

  void cleanup() {
    link_.reset();
    print_.reset();
    window_.reset();
  }

  void TwoCamerasWithAMapGiveAOnePagePreview() {
    MakeWindow(Temp(), true);
    test::LoadCardAndOpenRow(Window(), card_, 0);
    QTest::qWait(1500);
    qint64 elapsed = 0;
    const QStringList lines = PrintToPreview(&elapsed);
    qInfo("print button to preview: %lld ms", elapsed);
    QCOMPARE(lines, QStringList({"Preparing the printing...", "Please wait for a moment."}));

    // Paused, not resumed; enabled again.
    QCOMPARE(Window().Controller().Mode(), UiPaused);
    QVERIFY(Window().isEnabled());
    QCOMPARE(maps_.hidden, 1);
    QCOMPARE(maps_.restored, 1);
    QVERIFY(std::abs(maps_.prepared.latitude - 37.50) < 0.05);

    // The report's files.
    QCOMPARE(QImage(PathToQString(Temp() / "_screen_front.bmp")).size(), QSize(320, 180));
    QCOMPARE(QImage(PathToQString(Temp() / "_screen_rear.bmp")).size(), QSize(96, 64));
    QCOMPARE(test::ReadBytes(Temp() / "_map.bmp").size(), std::size_t{54 + 405000});
    for (const ReportArtFile& art : kReportArtFiles) {
      const QImage image(PathToQString(Temp() / art.name));
      QCOMPARE(image.size(), QSize(art.width, art.height));
      if (qEnvironmentVariableIsSet("VIZO_SCREENSHOTS"))
        image.scaled(image.size() * 3).save(qEnvironmentVariable("VIZO_SCREENSHOTS") + "/art" + art.name + ".png");
    }
    const std::string page = PageText(Temp() / "_report.html");
    QVERIFY(page.find("<strong>&nbsp;2024 / 05 / 01&nbsp;-&nbsp;12h&nbsp;00m&nbsp;00s&nbsp;(00:0") !=
            std::string::npos);
    QVERIFY(page.find("_screen_rear.bmp") != std::string::npos);
    QVERIFY(page.find("<img src=\"./_map.bmp\">") != std::string::npos);
    QVERIFY(page.find("<td>37.50") != std::string::npos);

    // The preview shows one page; printed to PDF it is one page on either paper.
    auto* widget = print_->Preview()->findChild<QPrintPreviewWidget*>();
    QVERIFY(widget);
    QCOMPARE(widget->pageCount(), 1);
    QCOMPARE(PrintPreviewToPdf(QPageSize::A4, "report-a4"), 1);
    QCOMPARE(PrintPreviewToPdf(QPageSize::Letter, "report-letter"), 1);
    QVERIFY(InkShare(PathToQString(home_.path() / "report-a4.png")) > 0.05);
  }

  void OneCameraWithoutMapWindowsAndASecondPrint() {
    MakeWindow(Temp(), false);
    test::LoadCardAndOpenRow(Window(), card_, 1);
    QTest::qWait(800);
    // The memo as the memo dialog leaves it: in the store and in the memo box.
    CRecordingStore& store = Window().Controller().Store();
    QCOMPARE(store.UpdateMemo("Stopped at the lights.\n<b>Tyre</b> noise & \"rattle\"\n타이어 소음"), 1);
    Window().SetMemoText(store.Memo());
    PrintToPreview(nullptr, true);
    std::string page = PageText(Temp() / "_report.html");
    QVERIFY(
        page.find("Stopped&nbsp;at&nbsp;the&nbsp;lights.<br>&lt;b&gt;Tyre&lt;/b&gt;&nbsp;noise&nbsp;&amp;&nbsp;&quot;"
                  "rattle&quot;<br>타이어&nbsp;소음</td>") != std::string::npos);
    QVERIFY(page.find("<caption><br><br><br></caption>") != std::string::npos);
    QVERIFY(page.find("style=\"width: 600px\"") != std::string::npos);
    QVERIFY(page.find("\nNo Map\n") != std::string::npos);
    QVERIFY(!std::filesystem::exists(Temp() / "_screen_rear.bmp"));
    QVERIFY(!std::filesystem::exists(Temp() / "_map.bmp"));
    QCOMPARE(PrintPreviewToPdf(QPageSize::A4, "report-one-camera"), 1);

    // After the busy time the same print window shows the page of a later moment.
    QPrintPreviewDialog* first = print_->Preview();
    test::ClickControl(Window(), kPlay);
    QTRY_VERIFY_WITH_TIMEOUT(!Window().Busy(), 7000);
    QTest::qWait(1000);
    PrintToPreview();
    QVERIFY(print_->Preview() != first || print_->Preview()->isVisible());
    QVERIFY(PageText(Temp() / "_report.html") != page);  // a later moment
  }

  // Printing while paused, as the user sees it: the preview draws on the screen; once the window
  // manager closes it no window of the print flow is left mapped, the screen over the main window
  // shows the main window again, and a click on Play plays at once.
  void NothingOfThePrintStaysOnTheScreen() {
    MakeWindow(Temp(), true);
    test::LoadCardAndOpenRow(Window(), card_, 0);
    test::ClickControl(Window(), kPause);
    QTRY_COMPARE(Window().Controller().Mode(), UiPaused);
    PrintToPreview();
    QPrintPreviewDialog* preview = print_->Preview();
    const auto drawn = [preview] {
      const QImage shot = test::ScreenPixels(preview);
      return !shot.isNull() && test::PixelsNear(shot, Qt::black, 4) < shot.width() * shot.height() / 4;
    };
    QTRY_VERIFY_WITH_TIMEOUT(drawn(), 15000);
    test::SaveScreenshot(test::ScreenPixels(preview), QStringLiteral("print-preview-screen.png"));

    QVERIFY(test::CloseAsWindowManager(preview));
    QTRY_VERIFY(!preview->isVisible());
    const QStringList ours = {Window().windowTitle(), QStringLiteral("Camera 2")};
    const auto onlyOurs = [&ours] {
      const QStringList mapped = test::MappedWindowTitles();
      return std::all_of(mapped.cbegin(), mapped.cend(),
                         [&ours](const QString& title) { return ours.contains(title); });
    };
    QTRY_VERIFY2(onlyOurs(), qPrintable(test::MappedWindowTitles().join(QStringLiteral(", "))));
    test::SaveScreenshot(test::ScreenPixels(&Window()), QStringLiteral("print-closed-screen.png"));
    // The transport bar, the tool buttons, the video and the list on the screen are the main
    // window's own.
    for (const QRect& area :
         {QRect(0, 490, 580, 110), QRect(0, 0, 560, 40), QRect(10, 42, 570, 260), QRect(819, 73, 198, 234)}) {
      QTRY_VERIFY_WITH_TIMEOUT(
          test::ShareDiffering(test::ScreenPixels(QRect(Window().mapToGlobal(area.topLeft()), area.size())),
                               Window().grab(area).toImage()) < 0.02,
          5000);
    }
    QWidget* play = Window().GetDlgItem(kPlay);
    QVERIFY(test::ScreenClickOn(play, play->rect().center()));
    QTRY_COMPARE(Window().Controller().Mode(), UiPlaying);
  }

  void UnwritableTempFolderIsReportedAndPlayGoesOn() {
    std::ofstream(home_.path() / "not-a-folder") << "x";
    MakeWindow(home_.path() / "not-a-folder" / "temp", true);
    test::LoadCardAndOpenRow(Window(), card_, 0);
    QStringList lines;
    test::WhenBoxOpens([&](CMsgBoxDlg& box) {
      lines = {box.Text1()->Text()};
      test::ClickBoxButton(box, CMsgBoxDlg::kIdOk);
    });
    test::ClickControl(Window(), kPrint);
    QCOMPARE(lines, QStringList({"The report could not be prepared."}));
    QVERIFY(Window().isEnabled());
    QCOMPARE(Window().Controller().Mode(), UiPlaying);
    QTest::qWait(300);
    QVERIFY(!print_->Preview());
  }

  // One camera of 4:3 pictures makes the tallest page: it still prints on one sheet of either
  // paper, scaled down a little.
  void TallPageStillPrintsOnOnePage() {
    MakeWindow(Temp(), true);
    test::LoadCardAndOpenRow(Window(), card_, 2);
    QTest::qWait(800);
    PrintToPreview();
    QCOMPARE(QImage(PathToQString(Temp() / "_screen_front.bmp")).size(), QSize(640, 480));
    QCOMPARE(PrintPreviewToPdf(QPageSize::Letter, "report-tall-letter"), 1);
    QCOMPARE(PrintPreviewToPdf(QPageSize::A4, "report-tall-a4"), 1);
  }

  // A disk that is full when the frames are written: said so after the waiting box, and play
  // goes on; no preview opens.
  void FullDiskIsReportedAfterTheWaitingBox() {
    MakeWindow(Temp(), true);
    test::LoadCardAndOpenRow(Window(), card_, 0);
    QStringList lines;
    test::WhenBoxOpens(
        [&](CMsgBoxDlg& box) {
          lines = {box.Text1()->Text(), box.Text2()->Text()};
          test::ClickBoxButton(box, CMsgBoxDlg::kIdOk);
        },
        10000, [](CMsgBoxDlg& box) { return box.Button(CMsgBoxDlg::kIdOk)->isVisible(); });
    {
      test::FullDisk full(0);
      test::ClickControl(Window(), kPrint);
    }
    QCOMPARE(lines.value(0), QString("The report could not be prepared."));
    QVERIFY(lines.value(1).contains("No space left on device"));
    QVERIFY(test::OpenBox() == nullptr);
    QVERIFY(Window().isEnabled());
    QCOMPARE(Window().Controller().Mode(), UiPlaying);
    QCOMPARE(maps_.restored, 1);
    QTest::qWait(800);
    QVERIFY(!print_->Preview());
  }
};

}  // namespace vizo

int main(int argc, char** argv) {
  vizo::PrepareWebEngine();  // before the application object, as WebEngine requires
  QApplication app(argc, argv);
  vizo::PrintFlowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "PrintFlowTest.moc"
