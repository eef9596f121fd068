// The rates the speed buttons ask for against the rates a two-camera recording is played at:
// for every step of the ladder, the stream time that passes per second of the clock, and the
// frames per second that still reach the front view (a rate the decoder cannot keep up with
// drops frames, but the clock, and so the caption's rate, is kept).
//   player_rate_bench [--runs N] [--seconds S]   median of N runs (default 3) of S wall seconds
//                                                (default 3) per rate

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildUsage.h"
#include "player/MediaPlayer.h"

using namespace vizo;

namespace {

// Counts the frames that reach it, at the main window's front view size.
class CountingTarget : public IRenderTarget {
 public:
  explicit CountingTarget(QSize size) : size_(size) {}
  QSize FrameSize() const override { return size_; }
  void PresentFrame(QImage) override { ++frames; }
  void Repaint() override {}
  std::atomic<int> frames{0};

 private:
  QSize size_;
};

struct Sample {
  double rate = 0;  // stream seconds per wall second
  double fps = 0;   // front frames per wall second
};

// Plays from 2 s on at the rate for `seconds` of the clock.
Sample Measure(const std::string& file, float rate, double seconds) {
  CountingTarget front({800, 450}), rear({224, 186});
  CMediaPlayer player;
  player.SetSilent(true);
  player.AttachWindows(&front, &rear);
  if (!player.Open(file)) return {};
  player.SeekMs(2000);
  player.SetRate(rate);
  player.Pause();
  player.WaitUntilSettled(5000);
  const std::int64_t from = player.PositionMs();
  const int framesBefore = front.frames;
  const auto start = std::chrono::steady_clock::now();
  player.Play();
  QCoreApplication::processEvents();
  while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  const std::int64_t to = player.PositionMs();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const int frames = front.frames - framesBefore;
  player.Stop();
  return {(to - from) / 1000.0 / wall, frames / wall};
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 3;
  double seconds = 3;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::max(1.0, std::atof(argv[i + 1]));
  }
  QCoreApplication app(argc, argv);
  const std::filesystem::path file = std::filesystem::current_path() / "bench_2cam_1080p30_40s_rate.mp4";
  if (!std::filesystem::exists(file)) {
    std::puts("making the recording (once) ...");
    const auto made = bench::RunMeasured({VIZO_RECGEN, file.string(), "-d", "40", "-v", "1920x1080@30", "1920x1080@30",
                                          "-a", "aac", "-b", "8000", "--grain", "12"});
    if (!made.ok) return 1;
  }
  std::printf("%-8s %22s %26s\n", "caption", "played rate (min-max)", "front frames/s (min-max)");
  const struct {
    const char* caption;
    float rate;
  } ladder[] = {{"1/4x", 0.25f}, {"1/2x", 0.5f}, {"1x", 1.0f}, {"2x", 2.0f}, {"4x", 4.0f}};
  for (const auto& step : ladder) {
    std::vector<Sample> samples;
    for (int i = 0; i < runs; ++i) samples.push_back(Measure(file.string(), step.rate, seconds));
    auto by = [&](auto field) {
      std::vector<double> v;
      for (const Sample& s : samples) v.push_back(s.*field);
      std::sort(v.begin(), v.end());
      return std::vector<double>{v[v.size() / 2], v.front(), v.back()};
    };
    const auto rate = by(&Sample::rate);
    const auto fps = by(&Sample::fps);
    std::printf("%-8s %8.2f (%.2f-%.2f) %14.1f (%.1f-%.1f)\n", step.caption, rate[0], rate[1], rate[2], fps[0], fps[1],
                fps[2]);
  }
  std::printf("[median of %d runs of %.0f s each]\n", runs, seconds);
  return 0;
}
