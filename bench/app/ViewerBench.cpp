// The whole program as the user meets it, against floors measured in the same run:
//   start: process start until the main window is painted on the screen, for a new user with
//          no card and with a card of 7 recordings, against a bare Qt Widgets window painting
//          the same background picture;
//   play:  a generated two-camera 1080p30 recording with positions (grainy, as camera footage),
//          opened by a double click on its row, then the CPU of the viewer and every process it
//          started over 20 s of play, windowed and full screen (a double click on the picture),
//          against gst-launch-1.0 decoding the same streams into fake sinks in real time (with
//          decodebin's thread count and with the player's; see DecodeFloor.h).
//   viewer_bench [--runs N] [--viewer PATH] [--before PATH] [start|play]
//                                         (default 3 runs, both modes; --before: another build's
//                                         viewer started and played in the same runs, to compare)
//   viewer_bench --bare                                     the baseline window (run by itself)
// Needs a display with nothing else on it (run it under xvfb-run -s "-screen 0 1920x1080x24")
// and xdotool; as root, the viewer's browser runs without its sandbox. Each viewer start has a
// home of its own and tiles from a loopback server.

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "DecodeFloor.h"
#include "TileServer.h"
#include "player/VideoBranch.h"
#include "skin/MainLayout.h"
#include "skin/SkinImages.h"
#include "support/ProcessTree.h"
#include "support/TempDir.h"

extern char** environ;

using namespace vizo;

namespace {

constexpr int kWaitMs = 60000;
constexpr double kPlaySeconds = 20;
constexpr int kWarmUpMs = 2000;
constexpr double kPlayGoal = 1.25;
constexpr double kStartGoal = 1.5;

struct Figures {
  std::vector<double> values;
  void Add(double v) { values.push_back(v); }
  double Median() const {
    std::vector<double> v = values;
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
  }
  double Low() const { return values.empty() ? 0 : *std::min_element(values.begin(), values.end()); }
  double High() const { return values.empty() ? 0 : *std::max_element(values.begin(), values.end()); }
};

// A program started with its own environment, ended with everything it started.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    std::vector<char*> args, vars;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env) vars.push_back(const_cast<char*>(e.c_str()));
    vars.push_back(nullptr);
    if (posix_spawnp(&pid_, args[0], nullptr, nullptr, args.data(), vars.data()) != 0) pid_ = 0;
  }
  ~Child() { End(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t Pid() const { return pid_; }
  bool Running() const {
    if (!pid_) return false;
    int status = 0;
    return waitpid(pid_, &status, WNOHANG) == 0;
  }
  void End() {
    if (!pid_) return;
    // The helpers first, while the tree still shows who they are.
    const std::vector<test::TreeProcess> tree = test::ProcessTree(pid_);
    for (const auto& process : tree) kill(process.pid, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = 0;
};

std::vector<std::string> Environment(const std::filesystem::path& home) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view v = *e;
    if (v.starts_with("HOME=") || v.starts_with("XDG_")) continue;
    env.emplace_back(v);
  }
  const auto folder = [&](const char* name) {
    const std::filesystem::path p = home / name;
    std::filesystem::create_directories(p);
    std::filesystem::permissions(p, std::filesystem::perms::owner_all);
    return p.string();
  };
  env.push_back("HOME=" + home.string());
  env.push_back("XDG_CONFIG_HOME=" + folder("config"));
  env.push_back("XDG_CACHE_HOME=" + folder("cache"));
  env.push_back("XDG_DATA_HOME=" + folder("data"));
  env.push_back("XDG_RUNTIME_DIR=" + folder("runtime"));
  env.push_back("VIZO_WEBENGINE_NO_SANDBOX=1");
  return env;
}

// The viewer's settings: tiles from the loopback server.
void WriteSettings(const std::filesystem::path& home, const TileSources& sources) {
  std::filesystem::create_directories(home / "config" / "vizoviewer");
  std::ofstream ini(home / "config" / "vizoviewer" / "vizoviewer.ini");
  ini << "[SYSTEM]\n";
  for (int p = 0; p < 2; ++p) {
    const std::string prefix = "MAP" + std::to_string(p) + "_";
    ini << prefix << "ROAD=" << sources[p].road << "\n"
        << prefix << "SATELLITE=" << sources[p].satellite << "\n"
        << prefix << "LABELS=" << sources[p].labels << "\n";
  }
}

// Points of the main window's background picture that are clearly not black: the window counts
// as painted when most of them are on the screen.
std::vector<QPoint> BackgroundPoints() {
  const QImage background = LoadSkinBitmap(mainwnd::kBackground).toImage();
  std::vector<QPoint> points;
  for (int y = 8; y < background.height() && points.size() < 24; y += 47) {
    for (int x = 8; x < background.width() && points.size() < 24; x += 61) {
      if (qGray(background.pixel(x, y)) > 20) points.emplace_back(x, y);
    }
  }
  return points;
}

int PointsShown(const std::vector<QPoint>& points) {
  QScreen* screen = QGuiApplication::primaryScreen();
  int shown = 0;
  for (const QPoint& p : points) {
    const QImage pixel = screen->grabWindow(0, p.x(), p.y(), 1, 1).toImage();
    shown += !pixel.isNull() && qGray(pixel.pixel(0, 0)) > 12;
  }
  return shown;
}

bool ScreenIsBlank(const std::vector<QPoint>& points) { return PointsShown(points) == 0; }

// Waits until the window at the screen's corner shows its background; milliseconds since start.
std::optional<double> WaitPainted(const std::vector<QPoint>& points, const QElapsedTimer& since, const Child& child) {
  const int enough = static_cast<int>(points.size()) * 3 / 4;
  while (since.elapsed() < kWaitMs && child.Running()) {
    if (PointsShown(points) >= enough) return static_cast<double>(since.nsecsElapsed()) / 1e6;
    QTest::qWait(5);
  }
  return std::nullopt;
}

bool Xdotool(const QStringList& arguments) {
  QProcess tool;
  tool.start(QStringLiteral("xdotool"), arguments);
  return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

bool DoubleClickAt(QPoint at) {
  return Xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                  QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                  QStringLiteral("80"), QStringLiteral("1")});
}

// The picture of a screen rectangle, to see when the video starts or the full-screen view shows.
QImage Shot(const QRect& r) {
  return QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
}

bool Differs(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return true;
  int differing = 0;
  for (int y = 0; y < a.height(); y += 4) {
    for (int x = 0; x < a.width(); x += 4) differing += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 24;
  }
  return differing > (a.width() / 4) * (a.height() / 4) / 10;
}

bool WaitFor(const std::function<bool()>& condition, int ms) { return QTest::qWaitFor(condition, ms); }

struct Cpu {
  double total = 0;
  double browser = 0;  // the browser's helper processes alone
};

Cpu CpuNow(pid_t root) {
  Cpu now;
  for (const test::TreeProcess& process : test::ProcessTree(root)) {
    now.total += process.cpuSeconds;
    if (process.commandLine.find("QtWebEngineProcess") != std::string::npos) now.browser += process.cpuSeconds;
  }
  return now;
}

Cpu CpuOver(pid_t root, double seconds) {
  const Cpu before = CpuNow(root);
  QTest::qWait(static_cast<int>(seconds * 1000));
  const Cpu after = CpuNow(root);
  return {after.total - before.total, after.browser - before.browser};
}

// ---- start ------------------------------------------------------------------------------------

// The floor: a plain window painting the main window's background picture where the viewer's
// main window shows.
class CBareWindow : public QWidget {
 public:
  CBareWindow() : background_(LoadSkinBitmap(mainwnd::kBackground)) {
    setFixedSize(background_.size());
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, background_); }

 private:
  QPixmap background_;
};

int BareWindow(int argc, char** argv) {
  QApplication app(argc, argv);
  InitSkinResources();
  CBareWindow window;
  window.move(0, 0);
  window.show();
  return app.exec();
}

std::optional<double> TimeStart(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                                const std::vector<QPoint>& points) {
  if (!WaitFor([&] { return ScreenIsBlank(points); }, kWaitMs)) return std::nullopt;
  QElapsedTimer since;
  since.start();
  Child child(argv, env);
  const auto ms = WaitPainted(points, since, child);
  child.End();
  return ms;
}

void MakeCard(const std::filesystem::path& card, int recordings, int seconds, const char* video, int grain) {
  std::filesystem::create_directories(card / "DCIM" / "NORMAL");
  for (int i = 0; i < recordings; ++i) {
    const QString time = QStringLiteral("08%1").arg(10 + i) + QStringLiteral("00");
    const std::filesystem::path file =
        card / "DCIM" / "NORMAL" / QStringLiteral("20261215_%1_IF.mp4").arg(time).toStdString();
    if (std::filesystem::exists(file)) continue;
    QStringList args = {QString::fromStdString(file.string()),
                        QStringLiteral("-d"),
                        QString::number(seconds),
                        QStringLiteral("-v"),
                        QLatin1String(video),
                        QLatin1String(video),
                        QStringLiteral("-a"),
                        QStringLiteral("aac"),
                        QStringLiteral("--grain"),
                        QString::number(grain),
                        QStringLiteral("--start"),
                        QStringLiteral("20261215") + time};
    if (QLatin1String(video).startsWith(QLatin1String("1920"))) args << QStringLiteral("-b") << QStringLiteral("8000");
    std::printf("making %s (once) ...\n", file.filename().c_str());
    std::fflush(stdout);
    QProcess gen;
    gen.start(QStringLiteral(VIZO_RECGEN), args);
    gen.waitForFinished(-1);
  }
}

int Start(const std::string& viewer, const std::string& before, int runs, const std::filesystem::path& work) {
  const std::vector<QPoint> points = BackgroundPoints();
  const std::filesystem::path card = work / "card7";
  MakeCard(card, 7, 4, "640x360@15", 0);
  const std::string self = std::filesystem::canonical("/proc/self/exe").string();
  Figures bare, fresh, again, seven, old, load;
  for (int i = 0; i < runs; ++i) {
    load.Add(test::LoadAverage());
    // A new user each run: no settings and empty caches (GStreamer's plugin list included) at
    // the first start; the same user then starts it again, and again with the card.
    test::TempDir bareHome, home;
    const auto b = TimeStart({self, "--bare"}, Environment(bareHome.path()), points);
    const auto f = TimeStart({viewer}, Environment(home.path()), points);
    // The other build as a new user too, in the same run.
    if (!before.empty()) {
      test::TempDir oldHome;
      const auto o = TimeStart({before}, Environment(oldHome.path()), points);
      if (!o) {
        std::fprintf(stderr, "the viewer before was never painted\n");
        return 1;
      }
      old.Add(*o);
    }
    const auto a = TimeStart({viewer}, Environment(home.path()), points);
    const auto c = TimeStart({viewer, "--card", card.string()}, Environment(home.path()), points);
    if (!b || !f || !a || !c) {
      std::fprintf(stderr, "a start was never painted\n");
      return 1;
    }
    bare.Add(*b);
    fresh.Add(*f);
    again.Add(*a);
    seven.Add(*c);
  }
  std::printf("\nstart until the main window is painted on the screen (%d runs, load average %.1f-%.1f)\n", runs,
              load.Low(), load.High());
  std::printf("  %-44s median %6.0f ms   spread %.0f-%.0f\n", "bare Qt window, same background", bare.Median(),
              bare.Low(), bare.High());
  const std::pair<const char*, const Figures*> rows[] = {{"viewer, new user, no card", &fresh},
                                                         {"viewer, same user again, no card", &again},
                                                         {"viewer, same user again, 7-recording card", &seven},
                                                         {"viewer before, new user, no card", &old}};
  for (const auto& [name, f] : rows) {
    if (f->values.empty()) continue;
    Figures ratios;
    for (std::size_t r = 0; r < f->values.size(); ++r) ratios.Add(f->values[r] / bare.values[r]);
    std::printf("  %-44s median %6.0f ms   spread %.0f-%.0f   ratio %.2fx (runs %.2f-%.2f, goal <= %.2fx)\n", name,
                f->Median(), f->Low(), f->High(), f->Median() / bare.Median(), ratios.Low(), ratios.High(), kStartGoal);
  }
  return 0;
}

// ---- play -------------------------------------------------------------------------------------

std::optional<Cpu> PlayViewer(const std::string& viewer, const std::filesystem::path& card, bool fullScreen,
                              const std::vector<QPoint>& points) {
  test::TempDir home;
  test::TileServer tiles;
  WriteSettings(home.path(), tiles.Sources());
  QElapsedTimer since;
  since.start();
  Child child({viewer, "--card", card.string()}, Environment(home.path()));
  if (!WaitPainted(points, since, child)) return std::nullopt;
  // The card is listed and the maps are up: the window settles.
  const QRect video(mainwnd::kVideoView.x, mainwnd::kVideoView.y, mainwnd::kVideoView.w, mainwnd::kVideoView.h);
  QTest::qWait(4000);
  const QImage idle = Shot(video);
  const QPoint firstRow(mainwnd::kListPanel.x + 100, mainwnd::kListPanel.y + 10);
  if (!DoubleClickAt(firstRow)) return std::nullopt;
  if (!WaitFor([&] { return Differs(Shot(video), idle); }, kWaitMs)) {
    std::fprintf(stderr, "the recording did not start\n");
    return std::nullopt;
  }
  if (fullScreen) {
    const QRect corner(1200, 700, 400, 300);  // outside the main window and its satellites
    const QImage before = Shot(corner);
    if (!DoubleClickAt(video.center()) || !WaitFor([&] { return Differs(Shot(corner), before); }, kWaitMs)) {
      std::fprintf(stderr, "no full screen\n");
      return std::nullopt;
    }
  }
  QTest::qWait(kWarmUpMs);
  if (!child.Running()) return std::nullopt;
  const Cpu cpu = CpuOver(child.Pid(), kPlaySeconds);
  return child.Running() ? std::optional<Cpu>(cpu) : std::nullopt;
}

std::optional<double> PlayFloor(const std::filesystem::path& file, int threads) {
  const std::vector<std::string> argv = bench::DecodeFloorCommand(file.string(), threads);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  Child child(argv, env);
  QTest::qWait(kWarmUpMs);
  if (!child.Running()) return std::nullopt;
  const double cpu = CpuOver(child.Pid(), kPlaySeconds).total;
  return child.Running() ? std::optional<double>(cpu) : std::nullopt;
}

int Play(const std::string& viewer, const std::string& before, int runs, const std::filesystem::path& work) {
  const std::vector<QPoint> points = BackgroundPoints();
  const std::filesystem::path card = work / "card1080";
  // Long enough for the settling, the warm-up and the measured 20 s.
  MakeCard(card, 1, 40, "1920x1080@30", 12);
  const std::filesystem::path file = card / "DCIM" / "NORMAL" / "20261215_081000_IF.mp4";
  for (const bool full : {false, true}) {
    Figures autoFloor, floor, ours, browser, ratios, autoRatios, load, old, oldRatios;
    for (int i = 0; i < runs; ++i) {
      load.Add(test::LoadAverage());
      const auto a = PlayFloor(file, 0);
      const auto f = PlayFloor(file, kVideoDecoderThreads);
      const auto o = PlayViewer(viewer, card, full, points);
      std::optional<Cpu> b;
      if (!before.empty()) b = PlayViewer(before, card, full, points);
      if (!a || !f || !o || (!before.empty() && !b)) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
      }
      autoFloor.Add(*a);
      floor.Add(*f);
      ours.Add(o->total);
      autoRatios.Add(o->total / *a);
      browser.Add(o->browser);
      ratios.Add(o->total / *f);
      if (!before.empty()) {
        old.Add(b.value().total);
        oldRatios.Add(b.value().total / *f);
      }
    }
    std::printf("\nplaying 20 s of two-camera 1080p30 with positions, %s (%d runs, load average %.1f-%.1f)\n",
                full ? "full screen" : "windowed", runs, load.Low(), load.High());
    std::printf("  %-44s median %6.2f CPU s   spread %.2f-%.2f\n", "gst-launch-1.0, decodebin's threads",
                autoFloor.Median(), autoFloor.Low(), autoFloor.High());
    const std::string matched = "gst-launch-1.0, " + std::to_string(kVideoDecoderThreads) + " threads as the player";
    std::printf("  %-44s median %6.2f CPU s   spread %.2f-%.2f\n", matched.c_str(), floor.Median(), floor.Low(),
                floor.High());
    std::printf("  %-44s median %6.2f CPU s   spread %.2f-%.2f\n", "viewer and every process it started", ours.Median(),
                ours.Low(), ours.High());
    std::printf("  %-44s median %6.2f CPU s   spread %.2f-%.2f\n", "of which the browser's helper processes",
                browser.Median(), browser.Low(), browser.High());
    std::printf("  ratio to the player's threads %.2fx (runs %.2f-%.2f, goal <= %.2fx)\n",
                ours.Median() / floor.Median(), ratios.Low(), ratios.High(), kPlayGoal);
    std::printf("  ratio to decodebin's threads %.2fx (runs %.2f-%.2f)\n", ours.Median() / autoFloor.Median(),
                autoRatios.Low(), autoRatios.High());
    if (!before.empty()) {
      std::printf("  %-44s median %6.2f CPU s   spread %.2f-%.2f\n", "the viewer before", old.Median(), old.Low(),
                  old.High());
      std::printf("  ratio before %.2fx (runs %.2f-%.2f)\n", old.Median() / floor.Median(), oldRatios.Low(),
                  oldRatios.High());
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--bare") == 0) return BareWindow(argc, argv);
  int runs = 3;
  std::string viewer = VIZO_VIEWER;
  std::string before;  // another build's viewer, played in the same runs
  std::string mode;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--viewer") == 0 && i + 1 < argc)
      viewer = argv[++i];
    else if (std::strcmp(argv[i], "--before") == 0 && i + 1 < argc)
      before = argv[++i];
    else
      mode = argv[i];
  }
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "viewer_bench needs a display: run it under xvfb-run\n");
    return 2;
  }
  QApplication app(argc, argv);
  InitSkinResources();
  // Recordings are made once, beside the bench's working folder.
  const std::filesystem::path work = std::filesystem::current_path() / "viewer_bench_cards";
  std::printf("viewer: %s\n", viewer.c_str());
  if ((mode.empty() || mode == "start") && Start(viewer, before, runs, work) != 0) return 1;
  if ((mode.empty() || mode == "play") && Play(viewer, before, runs, work) != 0) return 1;
  return 0;
}
