// Loads the sensor track of AVI files whose index has two million entries: a long recording
// (thirty video chunks to each record, as two cameras at 15 fps with one record a second
// give), and a hostile index whose every entry points at one text chunk. Reports the median
// and spread of five loads against reading the whole file once in the same run.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestAviWriter.h"
#include "drivedata/SensorTrackBuilder.h"
#include "player/RecordSource.h"

using namespace vizo;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::size_t kEntries = 2000000;
constexpr std::uint32_t kVideoPerRecord = 30;
constexpr int kRuns = 5;

std::string HonestAvi() {
  test::AviOptions o;
  o.videoChunksPerRecord = kVideoPerRecord;
  o.videoChunkSize = 4;
  for (std::size_t r = 0; r < kEntries / (kVideoPerRecord + 1); ++r) {
    o.records.push_back("$GPRMC,120000,A,3733." + std::to_string(1000 + r % 9000) +
                        ",N,12701.25,E,20.0,0.0,010120,,,A");
  }
  return test::BuildAvi(o);
}

// Every index entry a copy of the first text entry.
std::string HostileAvi(std::string bytes) {
  const std::size_t first = bytes.rfind("idx1") + 8;
  const std::string text = bytes.substr(first + kVideoPerRecord * 16, 16);
  for (std::size_t at = first; at + 16 <= bytes.size(); at += 16) bytes.replace(at, 16, text);
  return bytes;
}

double Ms(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

void Measure(const char* name, const std::filesystem::path& file) {
  std::vector<double> times;
  SensorTrack track;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Clock::now();
    CRecordSource source(file.string());
    track = BuildSensorTrack(source, 24 * 3600);
    times.push_back(Ms(start));
  }
  std::sort(times.begin(), times.end());

  const auto start = Clock::now();
  std::ifstream in(file, std::ios::binary);
  std::vector<char> chunk(1 << 20);
  while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
  }
  const double wholeMs = Ms(start);
  std::printf("%s: %.1f MiB, %zu index entries, max speed %d km/h\n", name,
              static_cast<double>(std::filesystem::file_size(file)) / 1048576.0, kEntries, track.maximumSpeed);
  std::printf("  track load: median %.1f ms (min %.1f, max %.1f); whole file read %.1f ms; ratio %.2fx\n",
              times[kRuns / 2], times.front(), times.back(), wholeMs, times[kRuns / 2] / wholeMs);
}

}  // namespace

int main() {
  const std::string shape = std::to_string(kEntries) + "_" + std::to_string(kVideoPerRecord);
  const std::filesystem::path honest = std::filesystem::current_path() / ("bench_avi_index_" + shape + ".avi");
  const std::filesystem::path hostile =
      std::filesystem::current_path() / ("bench_avi_index_" + shape + "_one_chunk.avi");
  if (!std::filesystem::exists(honest) || !std::filesystem::exists(hostile)) {
    std::puts("making the files (once) ...");
    const std::string bytes = HonestAvi();
    std::ofstream(honest, std::ios::binary) << bytes;
    std::ofstream(hostile, std::ios::binary) << HostileAvi(bytes);
  }
  Measure("long recording", honest);
  Measure("every entry at one chunk", hostile);
  return 0;
}
