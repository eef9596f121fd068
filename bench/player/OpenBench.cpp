// Time from opening a two-camera 1920x1080 recording to its first frames on screen (both
// views), against one GStreamer preroll of the same file (both streams decoded to their first
// frame), measured in the same run. The viewer opens a recording in the window's player (the
// full-screen one only when full screen is asked for); the goal is at most 2.5x.
//   player_open_bench [--runs N]

#include <gst/gst.h>

#include <QApplication>
#include <QElapsedTimer>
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

double PrerollMs(const std::string& file) {
  const std::string description = "filesrc location=\"" + file +
                                  "\" ! qtdemux name=d d.video_0 ! queue ! decodebin ! fakesink d.video_1 ! queue ! "
                                  "decodebin ! fakesink";
  QElapsedTimer clock;
  clock.start();
  GError* error = nullptr;
  GstElement* pipeline = gst_parse_launch(description.c_str(), &error);
  if (!pipeline) return -1;
  gst_element_set_state(pipeline, GST_STATE_PAUSED);
  gst_element_get_state(pipeline, nullptr, nullptr, 10 * GST_SECOND);
  const double ms = clock.nsecsElapsed() / 1e6;
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(pipeline);
  return ms;
}

double OpenToFirstFramesMs(const std::string& file, COrvVideoView& front, COrvVideoView& rear) {
  front.ClearFrame();
  rear.ClearFrame();
  QElapsedTimer clock;
  clock.start();
  CMediaPlayer player;
  player.SetSilent(true);
  player.AttachWindows(&front, &rear);
  // As the viewer opens a recording: the window's player plays.
  if (!player.Open(file)) return -1;
  player.Play();
  while ((front.CurrentFrame().isNull() || rear.CurrentFrame().isNull()) && clock.elapsed() < 10000)
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  const double ms = clock.nsecsElapsed() / 1e6;
  player.Close();
  return ms;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 7;
  if (argc == 3 && std::strcmp(argv[1], "--runs") == 0) runs = std::max(1, std::atoi(argv[2]));
  if (!getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  gst_init(nullptr, nullptr);
  const std::filesystem::path file = std::filesystem::current_path() / "bench_2cam_1080p30_5s.mp4";
  if (!std::filesystem::exists(file)) {
    std::puts("making the recording (once) ...");
    if (!bench::RunMeasured({VIZO_RECGEN, file.string(), "-d", "5", "-v", "1920x1080@30", "1920x1080@30", "-a", "aac",
                             "-b", "8000", "--grain", "12"})
             .ok)
      return 1;
  }
  QWidget window;
  COrvVideoView front("Video window 1", &window);
  COrvVideoView rear("Video window 2", &window);
  front.setGeometry(0, 0, 800, 450);
  rear.setGeometry(800, 0, 220, 165);
  window.resize(1020, 450);
  window.show();

  std::vector<double> base, ours;
  PrerollMs(file.string());  // warm the file cache and the plugin registry for both
  for (int i = 0; i < runs; ++i) {
    base.push_back(PrerollMs(file.string()));
    ours.push_back(OpenToFirstFramesMs(file.string(), front, rear));
    if (base.back() < 0 || ours.back() < 0) {
      std::puts("a run failed");
      return 1;
    }
  }
  const auto [bMin, bMax] = std::minmax_element(base.begin(), base.end());
  const auto [oMin, oMax] = std::minmax_element(ours.begin(), ours.end());
  std::printf("GStreamer preroll, both streams:  median %7.1f ms  (%.1f ... %.1f)\n", Median(base), *bMin, *bMax);
  std::printf("open to first frames in views:    median %7.1f ms  (%.1f ... %.1f)\n", Median(ours), *oMin, *oMax);
  std::printf("ratio %.2fx (goal <= 2.5x)  [median of %d]\n", Median(ours) / Median(base), runs);
  return 0;
}
