// Plays 20 s of a two-camera 1920x1080 30 fps H.264 + AAC recording at 1x through
// CMediaPlayer into its video views, and compares its CPU time and peak memory with
// gst-launch-1.0 decoding the same streams into fake sinks, in the same run (two floors: the
// decoders as decodebin makes them, and with the player's thread count; see DecodeFloor.h).
// Two layouts: the main window (front 800x450, rear window 224x186) and full screen on a
// 1920x1080 screen (front 1920x1040 below the hint line, so the picture is drawn 1849x1040;
// rear of the same size hidden, as the full-screen dialog has them).
//   player_play_bench [--runs N] [--before BENCH] [LAYOUT]
//                                            measure (median of N runs, default 3), one
//                                            layout (windowed, fullscreen) or both; with
//                                            --before, another build's player_play_bench is
//                                            measured in the same runs, turn about
//   player_play_bench --play FILE LAYOUT     the measured player (run by the benchmark itself)

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ChildUsage.h"
#include "DecodeFloor.h"
#include "player/MediaPlayer.h"
#include "player/OrvVideoView.h"
#include "player/VideoBranch.h"
#include "support/ProcessTree.h"

using namespace vizo;

namespace {

struct Layout {
  const char* name;
  QSize front;
  QSize rear;
  bool rearShown;
  double goal;  // CPU ratio to the baseline
};

const Layout kLayouts[] = {
    {"windowed", {800, 450}, {224, 186}, true, 1.25},
    {"fullscreen", {1920, 1040}, {1920, 1040}, false, 1.35},
};

int Play(int argc, char** argv, const std::string& path, const Layout& layout) {
  QApplication app(argc, argv);
  QWidget window;
  COrvVideoView front("Video window 1", &window);
  COrvVideoView rear("Video window 2", &window);
  front.setGeometry(0, 0, layout.front.width(), layout.front.height());
  // Beside the front view when shown; else on top of it, as the full-screen dialog has it.
  const int rearLeft = layout.rearShown ? layout.front.width() : 0;
  rear.setGeometry(rearLeft, 0, layout.rear.width(), layout.rear.height());
  rear.setVisible(layout.rearShown);
  window.resize(rearLeft + layout.rear.width(), std::max(layout.front.height(), layout.rear.height()));
  window.show();
  CMediaPlayer player;
  player.SetSilent(true);  // the baseline's sound goes to a fake sink as well
  player.AttachWindows(&front, &rear);
  if (!player.Open(path)) return 1;
  player.Play();
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (player.AtEnd()) app.quit();
  });
  poll.start(100);
  QTimer::singleShot(120000, &app, &QApplication::quit);
  app.exec();
  return player.Graph()->AtEnd() ? 0 : 1;
}

bench::Usage Median(std::vector<bench::Usage> runs) {
  std::sort(runs.begin(), runs.end(), [](auto& a, auto& b) { return a.cpuSeconds < b.cpuSeconds; });
  return runs[runs.size() / 2];
}

// The lowest and highest CPU ratio of the paired runs.
std::pair<double, double> Spread(const std::vector<bench::Usage>& base, const std::vector<bench::Usage>& ours) {
  double low = 1e9, high = 0;
  for (std::size_t i = 0; i < base.size(); ++i) {
    low = std::min(low, ours[i].cpuSeconds / base[i].cpuSeconds);
    high = std::max(high, ours[i].cpuSeconds / base[i].cpuSeconds);
  }
  return {low, high};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--play") == 0) {
    for (const Layout& layout : kLayouts) {
      if (std::strcmp(argv[3], layout.name) == 0) return Play(argc, argv, argv[2], layout);
    }
    return 2;
  }
  int runs = 3;
  const char* only = nullptr;  // one layout by name, or all
  std::string before;          // another build's bench, to compare with
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--before") == 0 && i + 1 < argc) {
      before = std::filesystem::canonical(argv[++i]).string();
    } else {
      only = argv[i];
    }
  }

  if (!getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string self = std::filesystem::canonical("/proc/self/exe").string();
  // Two contents: the plain test picture decodes far faster than camera footage; the
  // grainy one costs the decoder about what a real recording does.
  for (const int grain : {0, 12}) {
    const std::filesystem::path file =
        std::filesystem::current_path() / ("bench_2cam_1080p30_20s_grain" + std::to_string(grain) + ".mp4");
    if (!std::filesystem::exists(file)) {
      std::puts("making the recording (once) ...");
      const auto made =
          bench::RunMeasured({VIZO_RECGEN, file.string(), "-d", "20", "-v", "1920x1080@30", "1920x1080@30", "-a", "aac",
                              "-b", "8000", "--grain", std::to_string(grain)});
      if (!made.ok) return 1;
    }
    // Both floors: decodebin's own thread count and the player's.
    const std::vector<std::string> floors[] = {bench::DecodeFloorCommand(file.string(), 0),
                                               bench::DecodeFloorCommand(file.string(), kVideoDecoderThreads)};
    for (const Layout& layout : kLayouts) {
      if (only && std::strcmp(only, layout.name) != 0) continue;
      std::vector<bench::Usage> auto_, base, ours, old;
      double load = 0;
      for (int i = 0; i < runs; ++i) {
        load += test::LoadAverage();
        auto_.push_back(bench::RunMeasured(floors[0]));
        base.push_back(bench::RunMeasured(floors[1]));
        ours.push_back(bench::RunMeasured({self, "--play", file.string(), layout.name}));
        if (!before.empty()) old.push_back(bench::RunMeasured({before, "--play", file.string(), layout.name}));
        if (!auto_.back().ok || !base.back().ok || !ours.back().ok || (!old.empty() && !old.back().ok)) {
          std::puts("a run failed");
          return 1;
        }
      }
      const auto a = Median(auto_);
      const auto b = Median(base);
      const auto o = Median(ours);
      const auto [low, high] = Spread(base, ours);
      const auto [autoLow, autoHigh] = Spread(auto_, ours);
      std::printf("\n%s, %s\n", file.filename().c_str(), layout.name);
      std::printf("%-44s %10s %10s %10s\n", "", "CPU s", "peak MiB", "wall s");
      std::printf("%-44s %10.2f %10.1f %10.2f\n", "gst-launch-1.0, decodebin's threads", a.cpuSeconds, a.peakMiB,
                  a.wallSeconds);
      const std::string matched = "gst-launch-1.0, " + std::to_string(kVideoDecoderThreads) + " threads as the player";
      std::printf("%-44s %10.2f %10.1f %10.2f\n", matched.c_str(), b.cpuSeconds, b.peakMiB, b.wallSeconds);
      std::printf("%-44s %10.2f %10.1f %10.2f\n", "CMediaPlayer with its views", o.cpuSeconds, o.peakMiB,
                  o.wallSeconds);
      std::printf(
          "ratio to the player's threads: CPU %.2fx (goal <= %.2fx, runs %.2f-%.2f), peak memory %.2fx (goal <= "
          "1.2x)  [median of %d, load average %.1f]\n",
          o.cpuSeconds / b.cpuSeconds, layout.goal, low, high, o.peakMiB / b.peakMiB, runs, load / runs);
      std::printf("ratio to decodebin's threads: CPU %.2fx (runs %.2f-%.2f), peak memory %.2fx\n",
                  o.cpuSeconds / a.cpuSeconds, autoLow, autoHigh, o.peakMiB / a.peakMiB);
      if (!old.empty()) {
        const auto p = Median(old);
        const auto [oldLow, oldHigh] = Spread(base, old);
        std::printf("%-44s %10.2f %10.1f %10.2f\n", "the build before", p.cpuSeconds, p.peakMiB, p.wallSeconds);
        std::printf("ratio CPU %.2fx before (runs %.2f-%.2f), peak memory %.2fx before\n", p.cpuSeconds / b.cpuSeconds,
                    oldLow, oldHigh, p.peakMiB / b.peakMiB);
      }
    }
  }
  return 0;
}
