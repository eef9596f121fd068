// The cost of the playback tick (timer 2) for a one-minute and a one-hour recording, against
// the floor of only formatting the play time text, measured in the same run. The tick must
// not grow with the recording's length.
// Usage: tick_bench [ticks]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FakePlayback.h"
#include "MemoryRecordSource.h"
#include "playback/PlaybackController.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace vizo;

std::vector<test::MemoryRecord> Drive(int seconds) {
  std::vector<test::MemoryRecord> records;
  for (int s = 0; s < seconds; ++s) {
    char sentence[128];
    std::snprintf(sentence, sizeof sentence, "$GPRMC,%02d%02d%02d,A,3733.%04d,N,12701.%04d,E,%d.4,90.0,010120,,,A",
                  s / 3600, s / 60 % 60, s % 60, s % 10000, (s * 7) % 10000, 20 + s % 30);
    records.push_back({sentence, static_cast<std::uint32_t>(s * 1000 + 100)});
    records.push_back({"x -012[fff4] y +003[0003] z +256[0100]", static_cast<std::uint32_t>(s * 1000 + 500)});
  }
  return records;
}

// Stands in for the window's player, with a duration and records that cover the same number of
// seconds.
class RecordingEngine : public test::FakeEngine {
 public:
  explicit RecordingEngine(int seconds) {
    // LL makes the product 64-bit before it is stored.
    durationMs = seconds * 1000LL;
    records = Drive(seconds);
  }
};

// Nanoseconds per tick, median of five rounds of `ticks` ticks walking through the recording.
double TickNs(int seconds, int ticks) {
  test::TempDir card;
  card.WriteFile("DCIM/20240501_120000_IF.mp4", "x");
  // Folder, name and extension match the file just written, and the number is the name's stamp
  // without its leading 20: 20240501_120000 becomes 240501120000.
  RecEntry entry{"DCIM/", "20240501_120000_IF", "mp4", 240501120000.0, kKindNormal, {}};
  RecordingEngine main(seconds);
  test::FakeEngine full;
  full.durationMs = main.durationMs;
  test::FakeView view;
  const UiText texts(1);
  CPlaybackController controller(main, full, view, texts, false);
  // All set-up, including selecting the recording, is done before the first clock starts, so
  // loading costs stay out of the time per tick.
  controller.SetCardFolder(card.card());
  controller.SetRecordingTable({entry});
  controller.SetIndexList({0}, -1);
  controller.SetUiMode(UiCardReady);
  controller.SelectRecording(0);
  std::vector<double> rounds;
  for (int round = 0; round < 5; ++round) {
    const auto start = Clock::now();
    for (int i = 0; i < ticks; ++i) {
      // Steps of 997 ms wrap one second before the end: with 60 seconds the modulus is 59000, so
      // tick 59 is at 58823 and tick 60 at 820. The cast keeps the product from overflowing int at
      // large tick counts, and seconds must be above 1 or the modulus is zero.
      main.positionMs = (static_cast<std::int64_t>(i) * 997) % (seconds * 1000LL - 1000);
      controller.OnTimer(kTimerTick);
    }
    rounds.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count() / ticks);
  }
  std::sort(rounds.begin(), rounds.end());
  // The third of five sorted rounds is the median, so one or two disturbed rounds do not set the
  // result.
  return rounds[2];
}

// Uses the same five rounds and median as TickNs, so the two compare directly. The text lengths
// are summed and printed to keep the formatting work in use.
double FloorNs(int ticks) {
  std::vector<double> rounds;
  std::size_t sink = 0;
  for (int round = 0; round < 5; ++round) {
    const auto start = Clock::now();
    for (int i = 0; i < ticks; ++i) sink += PlayTimeText(i % 3600, 3600).size();
    rounds.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count() / ticks);
  }
  std::sort(rounds.begin(), rounds.end());
  std::printf("(floor checksum %zu)\n", sink);
  return rounds[2];
}

}  // namespace

int main(int argc, char** argv) {
  // At least one tick, since the round times are divided by this number.
  const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200000;
  const double floor = FloorNs(ticks);
  const double minute = TickNs(60, ticks);
  const double hour = TickNs(3600, ticks);
  std::printf("floor (play time text only): %8.1f ns\n", floor);
  std::printf("tick, 1-minute recording:    %8.1f ns  (%.2fx floor)\n", minute, minute / floor);
  // The last ratio is the one that shows growth with length: the hour has 60 times the records, so
  // a value near 1 means the tick does not depend on them.
  std::printf("tick, 1-hour recording:      %8.1f ns  (%.2fx floor, %.2fx the 1-minute tick)\n", hour, hour / floor,
              hour / minute);
  return 0;
}
