// How long the small and large maps take to be ready once the main window shows (the browser
// starts then, as in the program), and how much
// memory the browser's processes take with both maps shown, compared in the same run with a
// bare browser view showing a one-line page. Each measurement runs in a fresh process, with its
// own cache and settings folders and tiles from a loopback server.
//   map_bench [--runs N] [--tile-delay MS]
//                              measure N times each (default 5): median and spread; tiles
//                              answered MS after their request (default 0), as from the network
//   map_bench --one maps|bare [MS]
//                              one measurement (run by the benchmark itself); with
//                              VIZO_MAP_BENCH_TRACE=1 set, the maps' load steps and the pages'
//                              own timings go to stderr, in ms after the main window showed
// As root, set VIZO_WEBENGINE_NO_SANDBOX=1; without a display run it under xvfb-run.

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TileServer.h"
#include "app/MapWindows.h"
#include "app/TempFiles.h"
#include "app/VizoViewerDlg.h"
#include "map/MapPage.h"
#include "map/MapPageFiles.h"
#include "map/MapProfile.h"
#include "platform/WebEngineStart.h"
#include "skin/SkinImages.h"
#include "support/TempDir.h"

using namespace vizo;

namespace {

constexpr int kWaitMs = 60000;

// Waits in a running event loop, as the program does. QTest::qWaitFor sleeps 10 ms between
// rounds of events, and the browser, which runs its own tasks on this thread one per round, then
// crawls: the sleeps, not the maps, would be measured.
template <typename Condition>
bool WaitFor(Condition condition, int timeoutMs = kWaitMs) {
  if (condition()) return true;
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    if (condition()) loop.quit();
  });
  check.start(5);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  loop.exec();
  return condition();
}

// Proportional memory (PSS) of every process below this one: the browser's helpers.
double ChildrenMiB(int& count) {
  const std::string self = std::to_string(getpid());
  std::vector<std::string> ours = {self};
  double kib = 0;
  count = 0;
  // Parents are listed before children often enough; go round until nothing new turns up.
  for (bool found = true; found;) {
    found = false;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      const std::string pid = entry.path().filename().string();
      if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
      if (std::find(ours.begin(), ours.end(), pid) != ours.end()) continue;
      std::ifstream stat(entry.path() / "stat");
      std::string line;
      std::getline(stat, line);
      const auto close = line.rfind(')');
      if (close == std::string::npos) continue;
      char state = 0;
      int parent = 0;
      std::sscanf(line.c_str() + close + 2, "%c %d", &state, &parent);
      if (std::find(ours.begin(), ours.end(), std::to_string(parent)) == ours.end()) continue;
      ours.push_back(pid);
      found = true;
      std::ifstream rollup(entry.path() / "smaps_rollup");
      while (std::getline(rollup, line)) {
        if (line.rfind("Pss:", 0) == 0) kib += std::atof(line.c_str() + 4);
      }
      ++count;
    }
  }
  return kib / 1024.0;
}

double SelfMiB() {
  std::ifstream rollup("/proc/self/smaps_rollup");
  std::string line;
  while (std::getline(rollup, line)) {
    if (line.rfind("Pss:", 0) == 0) return std::atof(line.c_str() + 4) / 1024.0;
  }
  return 0;
}

bool TilesShown(QWebEnginePage* page) {
  bool done = false, shown = false;
  page->runJavaScript(QStringLiteral("document.querySelectorAll('.leaflet-tile-loaded').length"),
                      QWebEngineScript::MainWorld, [&](const QVariant& v) {
                        shown = v.toInt() > 0;
                        done = true;
                      });
  return WaitFor([&] { return done; }, kWaitMs) && shown;
}

void Report(qint64 readyMs, double childMiB, int children) {
  std::printf("%lld %.1f %d %.1f\n", static_cast<long long>(readyMs), childMiB, children, SelfMiB());
}

int MeasureMaps(const test::TempDir& home, int tileDelayMs) {
  test::TileServer server;
  server.SetDelayMs(tileDelayMs);
  const std::filesystem::path temp = home.path() / "temp";
  std::filesystem::create_directories(temp);
  InitMapPageResources();
  for (const char* name : kMapTempFiles) {
    QFile source(QStringLiteral(":/temp/%1").arg(QString::fromLatin1(name)));
    if (!source.open(QIODevice::ReadOnly)) return 1;
    const QByteArray bytes = source.readAll();
    std::ofstream(temp / name, std::ios::binary).write(bytes.constData(), bytes.size());
  }
  InitSkinResources();
  CVizoViewerDlg::Options options;
  options.settingsFile = home.path() / "vizoviewer.ini";
  options.tempFolder = temp;
  // As the start-up does it: the maps, and with them the browser, come once the main window
  // is on the screen.
  CVizoViewerDlg window(options);
  window.move(520, 60);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  QElapsedTimer shown;
  shown.start();
  CMapWindows maps(window, temp, server.Sources());
  window.SetMapWindows(&maps);
  const bool trace = qEnvironmentVariableIsSet("VIZO_MAP_BENCH_TRACE");
  if (trace) {
    for (CMapDlg* map : {static_cast<CMapDlg*>(maps.Small()), static_cast<CMapDlg*>(maps.Large())}) {
      const char* name = map == maps.Small() ? "small" : "large";
      QObject::connect(map->Page(), &QWebEnginePage::loadStarted, [&shown, name] {
        std::fprintf(stderr, "%6lld %s loadStarted\n", static_cast<long long>(shown.elapsed()), name);
      });
      QObject::connect(map->Page(), &QWebEnginePage::loadFinished, [&shown, name](bool ok) {
        std::fprintf(stderr, "%6lld %s loadFinished %d\n", static_cast<long long>(shown.elapsed()), name, ok);
      });
      QObject::connect(map->Page(), &CMapPage::built, [&shown, name] {
        std::fprintf(stderr, "%6lld %s built\n", static_cast<long long>(shown.elapsed()), name);
      });
      QObject::connect(map, &CMapDlg::ready, [&shown, name] {
        std::fprintf(stderr, "%6lld %s ready\n", static_cast<long long>(shown.elapsed()), name);
      });
    }
  }
  const qint64 shownEpoch = QDateTime::currentMSecsSinceEpoch() - shown.elapsed();
  if (!WaitFor([&] { return maps.Small()->Ready() && maps.Large()->Ready(); }, kWaitMs)) {
    std::fprintf(stderr, "the maps never became ready\n");
    return 1;
  }
  const qint64 readyMs = shown.elapsed();
  if (trace) {
    for (CMapDlg* map : {static_cast<CMapDlg*>(maps.Small()), static_cast<CMapDlg*>(maps.Large())}) {
      bool done = false;
      map->Page()->runJavaScript(
          QStringLiteral("(function(){var t=performance.timing;return [t.navigationStart,t.fetchStart,t.responseEnd,"
                         "t.domLoading,t.domInteractive,t.domContentLoadedEventEnd,t.loadEventEnd].join(' ');})()"),
          QWebEngineScript::MainWorld, [&](const QVariant& v) {
            QStringList parts = v.toString().split(QLatin1Char(' '));
            std::fprintf(stderr, "%s timing (nav fetch respEnd domLoading domInteractive dclEnd loadEnd):",
                         map == maps.Small() ? "small" : "large");
            for (const QString& part : parts) std::fprintf(stderr, " %lld", part.toLongLong() - shownEpoch);
            std::fprintf(stderr, "\n");
            done = true;
          });
      if (!WaitFor([&] { return done; }, kWaitMs)) std::fprintf(stderr, "no timing\n");
    }
  }
  maps.Small()->ShowWindow();
  maps.Large()->ShowWindow();
  if (!WaitFor([&] { return TilesShown(maps.Small()->Page()) && TilesShown(maps.Large()->Page()); }, kWaitMs)) {
    std::fprintf(stderr, "no tiles shown\n");
    return 1;
  }
  QTest::qWait(1000);  // let the helpers settle
  int children = 0;
  const double mib = ChildrenMiB(children);
  Report(readyMs, mib, children);
  window.SetMapWindows(nullptr);
  return 0;
}

int MeasureBare() {
  // The browser starts after a window shows here too.
  QWidget window;
  window.resize(300, 150);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  QElapsedTimer shown;
  shown.start();
  QWebEngineView view;
  view.resize(300, 150);
  view.show();
  bool loaded = false;
  QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
  view.setHtml(QStringLiteral("<p>map</p>"));
  if (!WaitFor([&] { return loaded; }, kWaitMs)) return 1;
  const qint64 readyMs = shown.elapsed();
  QTest::qWait(1000);
  int children = 0;
  const double mib = ChildrenMiB(children);
  Report(readyMs, mib, children);
  return 0;
}

struct Sample {
  double readyMs = 0, childMiB = 0, children = 0, selfMiB = 0;
};

bool RunOne(const char* self, const char* what, Sample& out) {
  const std::string command = std::string(self) + " --one " + what;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return false;
  const int read = std::fscanf(pipe, "%lf %lf %lf %lf", &out.readyMs, &out.childMiB, &out.children, &out.selfMiB);
  return pclose(pipe) == 0 && read == 4;
}

void Summary(const char* name, std::vector<double> values, const char* unit) {
  std::sort(values.begin(), values.end());
  std::printf("  %-28s median %8.1f %s   spread %.1f ... %.1f\n", name, values[values.size() / 2], unit, values.front(),
              values.back());
}

// The machine's 1, 5 and 15 minute load averages: other work slows the browser's start.
std::string LoadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--one") == 0) {
    const int tileDelayMs = argc >= 4 ? std::atoi(argv[3]) : 0;
    // A home of its own: the browser's cache and the settings never touch the user's.
    test::TempDir home;
    for (const char* variable : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
      qputenv(variable, QByteArray::fromStdString((home.path() / variable).string()));
    PrepareWebEngine();
    RegisterMapCommandSchemes();
    QApplication app(argc, argv);
    return std::strcmp(argv[2], "maps") == 0 ? MeasureMaps(home, tileDelayMs) : MeasureBare();
  }
  const std::string loadBefore = LoadAverage();
  int runs = 5, tileDelayMs = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--tile-delay") == 0) tileDelayMs = std::max(0, std::atoi(argv[i + 1]));
  }
  const std::string mapsArgs = "maps " + std::to_string(tileDelayMs);
  std::vector<Sample> maps, bare;
  for (int i = 0; i < runs; ++i) {
    Sample m, b;
    if (!RunOne(argv[0], mapsArgs.c_str(), m) || !RunOne(argv[0], "bare", b)) {
      std::fprintf(stderr, "a measurement failed\n");
      return 1;
    }
    maps.push_back(m);
    bare.push_back(b);
  }
  const auto column = [](const std::vector<Sample>& samples, double Sample::*item) {
    std::vector<double> values;
    for (const Sample& s : samples) values.push_back(s.*item);
    return values;
  };
  std::printf("%d runs each; load average before: %s, after: %s\n", runs, loadBefore.c_str(), LoadAverage().c_str());
  std::printf(
      "maps (small and large map made after the main window shows, then both shown, tiles loaded; "
      "tiles answered after %d ms):\n",
      tileDelayMs);
  Summary("ready after the main window", column(maps, &Sample::readyMs), "ms");
  Summary("browser processes (PSS)", column(maps, &Sample::childMiB), "MiB");
  Summary("browser processes (count)", column(maps, &Sample::children), "");
  Summary("viewer process (PSS)", column(maps, &Sample::selfMiB), "MiB");
  std::printf("baseline (one bare browser view made after a window shows, one-line page):\n");
  Summary("loaded after shown", column(bare, &Sample::readyMs), "ms");
  Summary("browser processes (PSS)", column(bare, &Sample::childMiB), "MiB");
  Summary("browser processes (count)", column(bare, &Sample::children), "");
  Summary("test process (PSS)", column(bare, &Sample::selfMiB), "MiB");
  std::printf("ratios maps / baseline (medians): time %.2f, browser memory %.2f\n",
              Median(column(maps, &Sample::readyMs)) / std::max(1.0, Median(column(bare, &Sample::readyMs))),
              Median(column(maps, &Sample::childMiB)) / std::max(1.0, Median(column(bare, &Sample::childMiB))));
  std::printf("goal: both maps ready within 3000 ms of the main window\n");
  return 0;
}
