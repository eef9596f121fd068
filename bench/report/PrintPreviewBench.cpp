// Time from the print button to the print preview on screen, for a two-camera 1280x720 recording
// with its drive, over several prints. The program's own waits (timers 9 and 7 and the print
// window's settling time, 1600 ms together) are part of it; what lies beyond them is compared
// with a baseline measured in the same run: the browser alone loading the same report page and
// laying it out as a PDF.
// Usage: print_preview_bench [--runs N]   (needs a display; under Xvfb as the tests run)

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/PrintWindowLink.h"
#include "app/VizoViewerDlg.h"
#include "platform/WebEngineStart.h"
#include "report/PrintDlg.h"
#include "skin/SkinImages.h"

namespace {

using namespace vizo;

constexpr double kProgramWaitsMs = 1000 + 100 + 500;

struct Spread {
  double median, low, high;
};

Spread Summary(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v.front(), v.back()};
}

bool Wait(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

// The browser alone: load the page and lay it out as PDF, in milliseconds.
double BrowserBaselineMs(const QString& page) {
  QWebEnginePage web;
  QElapsedTimer clock;
  clock.start();
  bool loaded = false, printed = false;
  QObject::connect(&web, &QWebEnginePage::loadFinished, [&](bool) { loaded = true; });
  web.load(QUrl::fromLocalFile(page));
  Wait([&] { return loaded; }, 30000);
  web.printToPdf([&](const QByteArray&) { printed = true; });
  Wait([&] { return printed; }, 30000);
  return static_cast<double>(clock.elapsed());
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  if (argc == 3 && std::strcmp(argv[1], "--runs") == 0) runs = std::max(1, std::atoi(argv[2]));
  PrepareWebEngine();
  QApplication app(argc, argv);
  InitSkinResources();

  QTemporaryDir dir;
  const QString card = dir.filePath("card");
  QDir().mkpath(card + "/DCIM");
  QProcess recgen;
  recgen.start(QStringLiteral(VIZO_RECGEN),
               {card + "/DCIM/20240501_120000_IF.mp4", "-d", "20", "-v", "1280x720@30", "640x360@30", "-a", "aac",
                "--lat", "37.5016902", "--lon", "126.789332", "--speed-from", "40", "--speed-to", "60"});
  if (!recgen.waitForFinished(120000) || recgen.exitCode() != 0) {
    std::fprintf(stderr, "could not make the recording\n");
    return 1;
  }

  CVizoViewerDlg::Options options;
  options.settingsFile = (dir.filePath("vizoviewer.ini")).toStdString();
  options.tempFolder = dir.filePath("temp").toStdString();
  CVizoViewerDlg window(options);
  CPrintDlg print(&window);
  CPrintWindowLink link(print);
  window.SetPrintWindow(&link);
  window.show();
  window.LoadCard(card.toStdString());
  window.Controller().SelectRecording(0);
  if (!Wait([&] { return window.Controller().Mode() == UiPlaying; }, 10000)) return 1;

  std::vector<double> totals;
  bool shown = false;
  QObject::connect(&print, &CPrintDlg::PreviewShown, [&] { shown = true; });
  for (int run = 0; run <= runs; ++run) {        // run 0 starts the browser and is not counted
    Wait([] { return false; }, 1500);            // a second later in the recording each time
    window.OnTimer(CVizoViewerDlg::kTimerBusy);  // the busy time of the last print is over
    window.Controller().Play();
    shown = false;
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(0, [&] { window.OnCommand(mainwnd::kPrint); });
    if (!Wait([&] { return shown; }, 60000)) return 1;
    const double ms = static_cast<double>(clock.elapsed());
    std::printf("run %d: %.0f ms%s\n", run, ms, run == 0 ? " (browser start, not counted)" : "");
    if (run > 0) totals.push_back(ms);
    if (print.Preview()) print.Preview()->close();
  }
  const Spread total = Summary(totals);
  std::vector<double> baselines;
  for (int i = 0; i < runs; ++i) baselines.push_back(BrowserBaselineMs(dir.filePath("temp/_report.html")));
  const Spread baseline = Summary(baselines);
  std::printf("print button to preview: median %.0f ms (%.0f ... %.0f) over %d runs\n", total.median, total.low,
              total.high, runs);
  std::printf("beyond the program's own waits of %.0f ms: median %.0f ms\n", kProgramWaitsMs,
              total.median - kProgramWaitsMs);
  std::printf("baseline, the browser alone loading and laying out the page: median %.0f ms (%.0f ... %.0f)\n",
              baseline.median, baseline.low, baseline.high);
  std::printf("ratio beyond the waits / baseline: %.2f\n", (total.median - kProgramWaitsMs) / baseline.median);
  return 0;
}
