// Plays through a card of short two-camera recordings as the main window does: the
// controller opens each recording in the window's player, reads its sensor records and its
// store, shows it full screen (which opens it in the full-screen player) and back, plays it
// to the end and runs on to the next one. Prints the process's descriptors, threads and resident memory after the
// first recording (the baseline) and after 10, 100 and the last recording, each against the
// baseline: a long card must not grow them.
// Usage: player_soak_bench [recordings] (200 by default)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "FakePlayback.h"
#include "RecordingTarget.h"
#include "playback/PlaybackController.h"
#include "player/MediaPlayer.h"
#include "support/ProcessHolding.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

using namespace vizo;
using namespace std::chrono_literals;
using test::ProcessHolding;

// A card of `count` copies of one recording in one folder, named as the camera names them.
std::vector<RecEntry> MakeCard(const test::TempDir& card, int count) {
  const std::filesystem::path recording = card.path() / "source.mp4";
  const test::ProgramResult made =
      test::RunProgram({VIZO_RECGEN, recording.string(), "-d", "2", "-v", "320x240@15", "160x120@15", "-a", "aac"});
  if (made.exitCode != 0) {
    std::fprintf(stderr, "vizo-recgen failed: %s\n", made.err.c_str());
    std::exit(1);
  }
  std::filesystem::create_directories(card.path() / "DCIM");
  std::vector<RecEntry> table;
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "20240501_%02d%02d%02d_NF", 10 + i / 3600, i / 60 % 60, i % 60);
    std::filesystem::copy_file(recording, card.path() / "DCIM" / (std::string(name) + ".mp4"));
    table.push_back(
        {"DCIM/", name, "mp4", 240501000000.0 + (10 + i / 3600) * 10000 + i / 60 % 60 * 100 + i % 60, kKindNormal, {}});
  }
  return table;
}

void Print(const char* label, const ProcessHolding& now, const ProcessHolding& base) {
  std::printf("%-14s %5d descriptors (%+4d)  %4d threads (%+3d)  %7.1f MiB resident (x%.2f, %+.1f MiB)\n", label,
              now.descriptors, now.descriptors - base.descriptors, now.threads, now.threads - base.threads,
              now.residentMiB, now.residentMiB / base.residentMiB, now.residentMiB - base.residentMiB);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::max(2, std::atoi(argv[1])) : 200;
  test::TempDir card;
  std::vector<RecEntry> table = MakeCard(card, count);
  std::vector<int> order;
  for (int i = 0; i < count; ++i) order.push_back(i);

  // The window's two views, which keep the last frame, and the hidden full-screen views
  // (an empty size: no frames).
  test::RecordingTarget front(QSize(800, 450));
  test::RecordingTarget rear(QSize(220, 165));
  test::RecordingTarget hidden(QSize{});
  CMediaPlayer main;
  CMediaPlayer full;
  main.SetSilent(true);
  full.SetSilent(true);
  main.AttachWindows(&front, &rear);
  full.AttachWindows(&hidden, &hidden);

  test::FakeView view;
  const UiText texts(1);
  CPlaybackController controller(main, full, view, texts, false);
  controller.SetCardFolder(card.card());
  controller.SetRecordingTable(std::move(table));
  controller.SetIndexList(order, -1);
  controller.SetUiMode(UiCardReady);

  std::printf("player_soak_bench: %d two-camera recordings of 2 s (320x240 and 160x120, AAC, records), played at 2x\n",
              count);
  const auto start = std::chrono::steady_clock::now();
  controller.SelectRecording(0);
  if (controller.SelectedPosition() < 0) {
    std::fprintf(stderr, "player_soak_bench: the first recording did not open\n");
    return 1;
  }
  controller.Faster();
  controller.Faster();
  const std::vector<int> marks = {1, 2, 10, 100, count};
  ProcessHolding base;
  int lastEntry = -1;
  int opened = 0;
  // The window's timers, run by hand: the tick (which runs on at the end) comes four times a
  // second, so little time passes idle. Each recording goes full screen at once and back to
  // the window at the next tick.
  for (;;) {
    if (controller.SelectedPosition() < 0) break;  // ran on past the last recording
    if (controller.FullScreen()) controller.ToggleFullScreen();
    if (controller.CurrentEntry() != lastEntry) {
      lastEntry = controller.CurrentEntry();
      ++opened;
      controller.ToggleFullScreen();
      if (std::find(marks.begin(), marks.end(), opened) != marks.end()) {
        // Taken while the recording plays in both players; the second one is the baseline,
        // the first still carries the start-up of the media framework.
        const ProcessHolding now = ProcessHolding::Now();
        if (opened <= 2) base = now;
        Print(("recording " + std::to_string(opened)).c_str(), now, base);
      }
    }
    std::this_thread::sleep_for(250ms);
    controller.OnTimer(kTimerTick);
  }
  Print("all closed", ProcessHolding::Now(), base);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d recordings played through in %.0f s\n", opened, seconds);
  return opened == count ? 0 : 1;
}
