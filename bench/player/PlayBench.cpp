// Plays 20 s of a two-camera 1920x1080 30 fps H.264 + AAC recording at 1x through
// CMediaPlayer into two shown video views, and compares its CPU time and peak memory with
// gst-launch-1.0 decoding the same streams into fake sinks, in the same run.
//   player_play_bench [--runs N]       measure (median of N runs, default 3)
//   player_play_bench --play FILE      the measured player (run by the benchmark itself)

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildUsage.h"
#include "player/MediaPlayer.h"
#include "player/OrvVideoView.h"

using namespace vizo;

namespace {

int Play(int argc, char** argv, const std::string& path) {
  QApplication app(argc, argv);
  QWidget window;
  COrvVideoView front("Video window 1", &window);
  COrvVideoView rear("Video window 2", &window);
  front.setGeometry(0, 0, 800, 450);  // the main window's view and the small rear window
  rear.setGeometry(800, 0, 220, 165);
  window.resize(1020, 450);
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

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--play") == 0) return Play(argc, argv, argv[2]);
  int runs = 3;
  if (argc == 3 && std::strcmp(argv[1], "--runs") == 0) runs = std::max(1, std::atoi(argv[2]));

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
    std::vector<std::string> baseline = {"gst-launch-1.0", "-q",    "filesrc", "location=" + file.string(), "!",
                                         "qtdemux",        "name=d"};
    for (const char* pad : {"d.video_0", "d.video_1", "d.audio_0"}) {
      baseline.insert(baseline.end(), {pad, "!", "queue", "!", "decodebin", "!", "fakesink", "sync=true"});
    }
    std::vector<bench::Usage> base, ours;
    for (int i = 0; i < runs; ++i) {
      base.push_back(bench::RunMeasured(baseline));
      ours.push_back(bench::RunMeasured({self, "--play", file.string()}));
      if (!base.back().ok || !ours.back().ok) {
        std::puts("a run failed");
        return 1;
      }
    }
    const auto b = Median(base);
    const auto o = Median(ours);
    std::printf("\n%s\n", file.filename().c_str());
    std::printf("%-34s %10s %10s %10s\n", "", "CPU s", "peak MiB", "wall s");
    std::printf("%-34s %10.2f %10.1f %10.2f\n", "gst-launch-1.0 into fakesinks", b.cpuSeconds, b.peakMiB,
                b.wallSeconds);
    std::printf("%-34s %10.2f %10.1f %10.2f\n", "CMediaPlayer with two views", o.cpuSeconds, o.peakMiB, o.wallSeconds);
    std::printf("ratio CPU %.2fx (goal <= 1.3x), peak memory %.2fx  [median of %d]\n", o.cpuSeconds / b.cpuSeconds,
                o.peakMiB / b.peakMiB, runs);
  }
  return 0;
}
