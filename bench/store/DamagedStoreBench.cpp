// Opening a recording whose folder holds a big damaged store file: the time the store phase
// takes and the memory it needs to set the file aside and start a new store.
//   bench_damaged_store [MEGABYTES] [ROUNDS]     (defaults 1024 5)
// The damaged file is junk at its start and a hole after it (a sparse file), so the benchmark
// needs no gigabyte of disk; reading it costs a copy the same memory as a file of data.
// Prints median, least and greatest wall time, and the growth of the peak resident size.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "store/RecordingStore.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

long PeakResidentKiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  const long megabytes = argc > 1 ? std::atol(argv[1]) : 1024;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
  if (megabytes < 1 || rounds < 1) {
    std::fprintf(stderr, "usage: bench_damaged_store [MEGABYTES] [ROUNDS]\n");
    return 2;
  }
  std::vector<double> wall;
  const long peakBefore = PeakResidentKiB();
  for (int round = 0; round < rounds; ++round) {
    vizo::test::TempDir card;
    const std::filesystem::path info = card.WriteFile("DCIM/info", std::string(4096, 'G'));
    std::filesystem::resize_file(info, static_cast<std::uintmax_t>(megabytes) << 20);
    vizo::CRecordingStore store;
    const auto start = Clock::now();
    store.LoadStore(card.card(), "DCIM/", "130101120000", 60);
    wall.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    if (!store.IsOpen() || !std::filesystem::exists(card.path() / "DCIM/info.bak")) {
      std::fprintf(stderr, "round %d: the store was not recovered: %s\n", round, store.LastError().c_str());
      return 1;
    }
  }
  std::vector<double> sorted = wall;
  std::sort(sorted.begin(), sorted.end());
  std::printf(
      "%ld MiB damaged store, %d rounds: wall median %.1f ms (least %.1f, greatest %.1f), peak resident +%ld KiB\n",
      megabytes, rounds, sorted[sorted.size() / 2] * 1e3, sorted.front() * 1e3, sorted.back() * 1e3,
      PeakResidentKiB() - peakBefore);
  return 0;
}
