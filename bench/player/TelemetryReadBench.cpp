// Reads the sensor records of a 3-minute two-file recording (720p front, 360p rear file) of
// every camera family and reports the bytes read against the files' bytes, and the reading
// time against reading both files whole in the same run (median and spread of 5 runs).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChildUsage.h"
#include "player/FileFamily.h"

using namespace vizo;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRuns = 5;

struct Stats {
  double median = 0;
  double low = 0;
  double high = 0;
};

Stats Summarise(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v.front(), v.back()};
}

bool Make(const std::filesystem::path& file, const std::string& family, const std::string& video, int seed) {
  if (std::filesystem::exists(file)) return true;
  std::printf("making %s (once) ...\n", file.filename().c_str());
  std::fflush(stdout);
  const auto made = bench::RunMeasured({VIZO_RECGEN, file.string(), "-d", "180", "-v", video, "-a", "aac", "-b", "6000",
                                        "--family", family, "--seed", std::to_string(seed)});
  return made.ok;
}

double ReadWholeMs(const std::filesystem::path& file) {
  const auto start = Clock::now();
  std::ifstream in(file, std::ios::binary);
  std::vector<char> chunk(1 << 20);
  while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main() {
  const std::filesystem::path folder = std::filesystem::current_path() / "telemetry-bench";
  std::filesystem::create_directories(folder);
  std::printf("%-14s %9s %9s %9s %8s %22s %22s %8s\n", "family", "MiB", "records", "bytes", "% read",
              "read ms med [min-max]", "whole ms med [min-max]", "ratio");
  for (const std::string family : {"vizo", "novatek", "novatek-nvtk", "novatek-scan", "blackvue", "blackvue-side",
                                   "garmin", "garmin-pndm", "70mai", "nmea", "nmea-gga", "thinkware"}) {
    const bool textTrack = family.starts_with("nmea") || family == "thinkware" || family == "garmin-pndm";
    const std::string ext = textTrack ? ".mov" : ".mp4";
    const auto front = folder / (family + "_F" + ext);
    const auto rear = folder / (family + "_R" + ext);
    if (!Make(front, family, "1280x720@30", 1) || !Make(rear, family, "640x360@30", 2)) return 1;
    std::vector<double> readMs;
    std::vector<double> wholeMs;
    std::uint64_t bytes = 0;
    int records = 0;
    std::uint64_t total = 0;
    for (int run = 0; run < kRuns; ++run) {
      bytes = 0;
      records = 0;
      total = 0;
      const auto start = Clock::now();
      // Both files of the recording, as a player of two-file recordings reads them.
      for (const auto& file : {front, rear}) {
        std::optional<CameraFamily> found;
        auto reader = OpenFamilyRecordReader(file.string(), found);
        if (!reader) return 1;
        std::string text;
        std::uint32_t timeMs = 0;
        while (reader->Next(text, timeMs)) ++records;
        bytes += reader->BytesRead();
        total += std::filesystem::file_size(file);
        for (const char* side : {".gps", ".3gf"}) {
          auto sideFile = file;
          if (std::filesystem::exists(sideFile.replace_extension(side))) total += std::filesystem::file_size(sideFile);
        }
      }
      readMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      wholeMs.push_back(ReadWholeMs(front) + ReadWholeMs(rear));
    }
    const Stats r = Summarise(readMs);
    const Stats w = Summarise(wholeMs);
    std::printf("%-14s %9.1f %9d %9llu %7.3f%% %8.2f [%5.2f-%5.2f] %8.2f [%5.2f-%5.2f] %7.4fx\n", family.c_str(),
                total / 1048576.0, records / 2, static_cast<unsigned long long>(bytes), 100.0 * bytes / total, r.median,
                r.low, r.high, w.median, w.low, w.high, r.median / w.median);
  }
  std::puts("goal: under 2 % of the files' bytes read for every family");
  return 0;
}
