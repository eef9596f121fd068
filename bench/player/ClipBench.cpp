// A 60-second clip of a 3-minute two-camera 1080p30 recording, cut without re-encoding,
// against copying the same number of bytes of the recording into a new file (read, write,
// flush to the disk, as the clip's atomic write does). The recording is made at run time in a
// temporary folder and removed at the end; so is a rear camera's file of the same length, for
// the clip of a two-file recording's cameras into one file. Prints the median and the spread of five runs of
// each, taken in turns so both see the same load, and the ratio of the medians.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "player/Mp4Clip.h"

using namespace vizo;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRuns = 5;
constexpr double kFrom = 60.0, kTo = 120.0;

double Ms(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// Copies bytes of the source from offset into target, then flushes it to the disk.
bool CopyBytes(const std::filesystem::path& source, const std::filesystem::path& target, std::uint64_t offset,
               std::uint64_t bytes) {
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = in >= 0 && out >= 0;
  std::vector<char> buffer(4u << 20);
  while (ok && bytes > 0) {
    const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(bytes, buffer.size()));
    ok = ::pread(in, buffer.data(), part, static_cast<off_t>(offset)) == static_cast<ssize_t>(part) &&
         ::write(out, buffer.data(), part) == static_cast<ssize_t>(part);
    offset += part;
    bytes -= part;
  }
  ok = ok && ::fsync(out) == 0;
  if (in >= 0) ::close(in);
  if (out >= 0) ::close(out);
  return ok;
}

struct Spread {
  double median, min, max;
};
Spread Of(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.front(), times.back()};
}

}  // namespace

int main() {
  char pattern[] = "/tmp/vizo-clip-bench-XXXXXX";
  if (!::mkdtemp(pattern)) return 1;
  const std::filesystem::path folder(pattern);
  const auto recording = folder / "recording.mp4";
  std::puts("making a 3-minute two-camera 1080p30 recording ...");
  const std::string make = std::string(VIZO_RECGEN) + " " + recording.string() +
                           " -d 180 -v 1920x1080@30 1920x1080@30 -a aac -b 8000 --grain 20 >/dev/null";
  if (std::system(make.c_str()) != 0) {
    std::filesystem::remove_all(folder);
    return 1;
  }
  // A two-file recording's front (with the sound) and rear files, for one clip file with both cameras.
  const auto front = folder / "front.mp4";
  const auto rear = folder / "rear.mp4";
  for (const auto& [file, streams] : {std::pair{&front, " -a aac"}, std::pair{&rear, " -a none --no-records"}}) {
    const std::string makeOne = std::string(VIZO_RECGEN) + " " + file->string() +
                                " -d 180 -v 1920x1080@30 -b 8000 --grain 20" + streams + " >/dev/null";
    if (std::system(makeOne.c_str()) != 0) {
      std::filesystem::remove_all(folder);
      return 1;
    }
  }
  const auto clip = folder / "clip.mp4";
  const auto copy = folder / "copy.bin";
  const struct {
    const char* name;
    std::filesystem::path source;
    ClipRequest request;
  } cases[] = {{"two cameras in one recording", recording, {kFrom, kTo}},
               {"a two-file recording into one file", front, {kFrom, kTo, false, rear}}};
  for (const auto& one : cases) {
    // Once each before measuring, so both find the recording in the page cache.
    ClipResult result = CutMp4Clip(one.source, clip, one.request);
    if (!result.ok) {
      std::fprintf(stderr, "clip failed: %s\n", result.error.c_str());
      std::filesystem::remove_all(folder);
      return 1;
    }
    const std::uint64_t clipBytes = std::filesystem::file_size(clip);
    // From the middle of the recording (a clip of both files can be most of the front's size).
    const std::uint64_t size = std::filesystem::file_size(one.source);
    const std::uint64_t offset = size > clipBytes ? (size - clipBytes) / 2 : 0;
    CopyBytes(one.source, copy, offset, clipBytes);
    std::vector<double> clipMs;
    std::vector<double> copyMs;
    for (int run = 0; run < kRuns; ++run) {
      auto start = Clock::now();
      result = CutMp4Clip(one.source, clip, one.request);
      clipMs.push_back(Ms(start));
      start = Clock::now();
      CopyBytes(one.source, copy, offset, clipBytes);
      copyMs.push_back(Ms(start));
    }
    const Spread c = Of(clipMs);
    const Spread k = Of(copyMs);
    std::printf("%s: recording %.1f MiB, clip %.1f-%.1f s: %.1f MiB\n", one.name,
                static_cast<double>(std::filesystem::file_size(one.source)) / 1048576.0, result.start, result.end,
                static_cast<double>(clipBytes) / 1048576.0);
    std::printf(
        "  clip: median %.0f ms (min %.0f, max %.0f); copy of the same bytes: median %.0f ms (min %.0f, max %.0f)\n",
        c.median, c.min, c.max, k.median, k.min, k.max);
    std::printf("  clip / copy: %.2fx (goal 2x or less)\n", c.median / k.median);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
