// Time to build the sensor track of a one-hour recording (one RMC sentence and one text G
// line a second), against the floor of only reading the same records from the source.
// Usage: drivedata_bench [repetitions]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "MemoryRecordSource.h"
#include "drivedata/SensorTrackBuilder.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSeconds = 3600;

std::vector<vizo::test::MemoryRecord> OneHour() {
  std::vector<vizo::test::MemoryRecord> records;
  for (int s = 0; s < kSeconds; ++s) {
    const auto timeMs = static_cast<std::uint32_t>(s * 1000);
    char sentence[128];
    // Position and speed change from second to second: s = 3599 gives time 005959, minutes 33.3599
    // and 01.5193, and speed 49.4.
    std::snprintf(sentence, sizeof sentence, "$GPRMC,%02d%02d%02d,A,3733.%04d,N,12701.%04d,E,%d.4,90.0,010120,,,A",
                  s / 3600, s / 60 % 60, s % 60, s % 10000, (s * 7) % 10000, 20 + s % 30);
    records.push_back({sentence, timeMs + 100});
    records.push_back({"x -012[fff4] y +003[0003] z +256[0100]", timeMs + 500});
  }
  return records;
}

// Reads every record and does nothing with it.
class CReadOnly {
 public:
  static double Run(const std::vector<vizo::test::MemoryRecord>& records) {
    vizo::test::CMemoryRecordSource source(records);
    char buffer[vizo::IStreamParseControl::kRecordBufferSize];
    unsigned long long sum = 0;
    for (;;) {
      std::fill(std::begin(buffer), std::end(buffer), '\0');
      // The call gets the address of size, so the full capacity is set again before each read.
      std::int32_t size = sizeof buffer;
      std::uint32_t timeMs = 0;
      // E_FAIL alone ends the loop; a record with any other result is counted.
      if (source.ReadTextRecord(buffer, &size, &timeMs) == vizo::E_FAIL) break;
      sum += static_cast<unsigned char>(buffer[0]) + timeMs;
    }
    return static_cast<double>(sum);
  }
};

template <typename F>
double MedianSeconds(int repetitions, F&& run) {
  // Needs at least one repetition, or the index below would run past an empty vector. With an even
  // number it takes the upper middle value: of four times, the third smallest.
  std::vector<double> times;
  for (int i = 0; i < repetitions; ++i) {
    const auto start = Clock::now();
    run();
    times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // Text that is not a number becomes 0 in atoi and is raised to 1.
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  const auto records = OneHour();
  double sink = 0.0;
  const double floor = MedianSeconds(repetitions, [&] { sink += CReadOnly::Run(records); });
  const double build = MedianSeconds(repetitions, [&] {
    // A new source for each repetition starts again at the first record. CReadOnly::Run makes one
    // too, so both figures include that cost.
    vizo::test::CMemoryRecordSource source(records);
    sink += vizo::BuildSensorTrack(source, kSeconds).distance;
  });
  std::printf("records %zu (one hour)\n", records.size());
  std::printf("read only      %8.3f ms\n", floor * 1000.0);
  std::printf("build track    %8.3f ms  (%.2fx the read-only floor)\n", build * 1000.0, build / floor);
  // The exit status depends on sink, which keeps the results of the timed work in use.
  return sink == 0.0 ? 1 : 0;
}
