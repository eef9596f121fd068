// What a recording with a very large picture (e.g. 8192x4320 front, 640x360 rear) costs the
// window: how long opening it takes and the longest it holds the window's thread, and the
// resident memory while it plays windowed and after it was shown full screen, against a plain
// GStreamer graph that decodes both streams of the same file (the least any player needs),
// measured in the same run. Every run is a process of its own, so no run inherits the memory
// of the one before.
//   player_big_open_bench FILE [--runs N]     (FILE named as the camera names recordings)

#include <gst/gst.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "FakePlayback.h"
#include "RecordingTarget.h"
#include "catalogue/RecordingName.h"
#include "playback/PlaybackController.h"
#include "player/MediaPlayer.h"
#include "support/ProcessHolding.h"

namespace {

using namespace vizo;
using Clock = std::chrono::steady_clock;
constexpr auto kSettle = std::chrono::seconds(3);

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Plays the file for a while in a bare graph and prints the resident memory.
int Baseline(const std::string& file) {
  gst_init(nullptr, nullptr);
  const std::string description = "filesrc location=\"" + file +
                                  "\" ! qtdemux name=d d.video_0 ! queue ! decodebin ! fakesink sync=true d.video_1 ! "
                                  "queue ! decodebin ! fakesink sync=true";
  GError* error = nullptr;
  GstElement* pipeline = gst_parse_launch(description.c_str(), &error);
  if (!pipeline) return 1;
  gst_element_set_state(pipeline, GST_STATE_PLAYING);
  std::this_thread::sleep_for(kSettle);
  std::printf("%.1f\n", test::ProcessHolding::Now().residentMiB);
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(pipeline);
  return 0;
}

// Opens the file as the window does and prints: the open's time in all (ms),
// resident MiB windowed, the full-screen hand-over's time (ms), resident MiB full screen, the
// front frames shown per second windowed (whether the decoder keeps up), and the longest
// stretch of the open and of the hand-over without a pre-roll wait, where the window paints
// (ms).
int Viewer(const std::filesystem::path& file) {
  const auto entry = MakeRecEntry("", file.filename().string());
  if (!entry) return 1;
  test::RecordingTarget front(QSize(800, 450));
  test::RecordingTarget rear(QSize(220, 165));
  test::RecordingTarget fullFront(QSize(1920, 1040));
  test::RecordingTarget fullRear(QSize{});  // hidden until the camera is switched
  CMediaPlayer main;
  CMediaPlayer full;
  main.SetSilent(true);
  full.SetSilent(true);
  main.AttachWindows(&front, &rear);
  full.AttachWindows(&fullFront, &fullRear);
  test::FakeView view;
  const UiText texts(1);
  CPlaybackController controller(main, full, view, texts, false);
  controller.SetCardFolder(file.parent_path().string() + "/");
  controller.SetRecordingTable({*entry});
  controller.SetIndexList({0}, -1);
  controller.SetUiMode(UiCardReady);
  Clock::time_point lastWait;
  double longestMs = 0;
  for (CMediaPlayer* player : {&main, &full}) {
    player->SetPrerollWait([&] {
      longestMs = std::max(longestMs, MsSince(lastWait));
      lastWait = Clock::now();
    });
  }

  auto start = lastWait = Clock::now();
  controller.SelectRecording(0);
  double blockedMs = MsSince(start);
  const double openLongestMs = std::max(longestMs, MsSince(lastWait));
  if (controller.SelectedPosition() < 0) return 1;
  // The window's event loop: timers due at once run at once (and hold the thread as long).
  const int framesBefore = front.Frames();
  const auto settleStart = Clock::now();
  const auto settleEnd = settleStart + kSettle;
  while (Clock::now() < settleEnd) {
    for (const auto& [id, period] : std::map<int, int>(view.timers)) {
      if (period != 0) continue;
      start = Clock::now();
      controller.OnTimer(id);
      blockedMs += MsSince(start);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const double windowed = test::ProcessHolding::Now().residentMiB;
  const double framesPerSecond = (front.Frames() - framesBefore) * 1000.0 / MsSince(settleStart);
  longestMs = 0;
  start = lastWait = Clock::now();
  controller.ToggleFullScreen();
  const double handOverMs = MsSince(start);
  const double handOverLongestMs = std::max(longestMs, MsSince(lastWait));
  std::this_thread::sleep_for(kSettle);
  const double fullScreen = test::ProcessHolding::Now().residentMiB;
  std::printf("%.1f %.1f %.1f %.1f %.1f %.1f %.1f\n", blockedMs, windowed, handOverMs, fullScreen, framesPerSecond,
              openLongestMs, handOverLongestMs);
  controller.StopPlayback();
  return 0;
}

std::vector<double> RunChild(const char* self, const char* mode, const std::string& file) {
  const std::string command = std::string("'") + self + "' " + mode + " '" + file + "'";
  std::vector<double> values;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return values;
  double value = 0;
  while (std::fscanf(pipe, "%lf", &value) == 1) values.push_back(value);
  return pclose(pipe) == 0 ? values : std::vector<double>{};
}

struct Spread {
  double median, low, high;
};
Spread Of(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v.front(), v.back()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--baseline") == 0) return Baseline(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--viewer") == 0) return Viewer(argv[2]);
  if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--runs") == 0)) {
    std::fprintf(stderr, "usage: player_big_open_bench FILE [--runs N]\n");
    return 2;
  }
  const std::string file = std::filesystem::absolute(argv[1]).string();
  const int runs = argc == 4 ? std::max(1, std::atoi(argv[3])) : 3;
  std::vector<double> base, blocked, windowed, handOver, fullScreen, shown, openLongest, handOverLongest;
  for (int i = 0; i < runs; ++i) {
    const std::vector<double> b = RunChild(argv[0], "--baseline", file);
    const std::vector<double> v = RunChild(argv[0], "--viewer", file);
    if (b.size() != 1 || v.size() != 7) {
      std::fprintf(stderr, "player_big_open_bench: run %d failed\n", i + 1);
      return 1;
    }
    base.push_back(b[0]);
    blocked.push_back(v[0]);
    windowed.push_back(v[1]);
    handOver.push_back(v[2]);
    fullScreen.push_back(v[3]);
    shown.push_back(v[4]);
    openLongest.push_back(v[5]);
    handOverLongest.push_back(v[6]);
  }
  const auto print = [&](const char* what, const std::vector<double>& values, const char* unit, bool ratio,
                         const std::vector<double>* whole = nullptr) {
    const Spread s = Of(values);
    std::printf("%-38s median %8.1f %s  (%.1f ... %.1f)", what, s.median, unit, s.low, s.high);
    if (ratio) std::printf("  x%.2f of the bare graph", s.median / Of(base).median);
    if (whole) std::printf("  x%.3f of the whole", s.median / Of(*whole).median);
    std::printf("\n");
  };
  std::printf("player_big_open_bench: %s, %d runs\n", file.c_str(), runs);
  print("bare graph, both streams, resident", base, "MiB", false);
  print("opening, in all", blocked, "ms ", false);
  print("resident, windowed", windowed, "MiB", true);
  print("going full screen, in all", handOver, "ms ", false);
  print("resident, after full screen", fullScreen, "MiB", true);
  print("front frames shown per second", shown, "/s ", false);
  print("longest hold without painting, open", openLongest, "ms ", false, &blocked);
  print("longest hold without painting, full", handOverLongest, "ms ", false, &handOver);
  return 0;
}
