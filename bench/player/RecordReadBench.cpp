// Reads all records of a 60 s two-camera recording and reports the bytes read from the
// file and the time taken, against reading the whole file in the same run.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "ChildUsage.h"
#include "player/Mp4TextTrackReader.h"
#include "player/RecordSource.h"

using namespace vizo;
using Clock = std::chrono::steady_clock;

int main() {
  const std::filesystem::path file = std::filesystem::current_path() / "bench_2cam_60s.mp4";
  if (!std::filesystem::exists(file)) {
    std::puts("making the recording (once) ...");
    const auto made = bench::RunMeasured(
        {VIZO_RECGEN, file.string(), "-d", "60", "-v", "1920x1080@30", "1280x720@30", "-a", "aac", "-b", "6000"});
    if (!made.ok) return 1;
  }
  const auto size = std::filesystem::file_size(file);
  std::vector<double> times;
  std::uint64_t bytes = 0;
  int records = 0;
  // Each pass opens the file through a new reader, so its time covers opening as well as reading
  // the records. The count restarts at zero, so the printed number is that of one pass and not
  // five times as large.
  for (int run = 0; run < 5; ++run) {
    const auto start = Clock::now();
    auto reader = CMp4TextTrackReader::Open(std::make_unique<CCountingFile>(file.string()));
    if (!reader) return 1;
    std::string text;
    std::uint32_t timeMs = 0;
    records = 0;
    while (reader->Next(text, timeMs)) ++records;
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    // Overwritten and not summed: the share of the file printed below is the cost of a single
    // pass.
    bytes = reader->BytesRead();
  }
  std::sort(times.begin(), times.end());

  const auto start = Clock::now();
  std::ifstream in(file, std::ios::binary);
  std::vector<char> chunk(1 << 20);
  // The last, short chunk makes read() fail but still leaves its size in gcount(). With 2.5 MiB,
  // two reads succeed, the third fails with half a MiB counted, and the fourth counts 0 and ends
  // the loop.
  while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
  }
  const double wholeMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

  std::printf("file %.1f MiB, %d records\n", size / 1048576.0, records);
  // Five sorted times put the median at index 2.
  std::printf("records: %llu bytes read = %.3f%% of the file (goal < 2%%), median %.2f ms\n",
              static_cast<unsigned long long>(bytes), 100.0 * bytes / size, times[times.size() / 2]);
  std::printf("whole file read (page cache warm): %.2f ms; ratio %.3fx\n", wholeMs, times[times.size() / 2] / wholeMs);
  return 0;
}
