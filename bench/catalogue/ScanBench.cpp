// Scan of a large card against a bare directory walk of the same card.
//   bench_scan [RECORDINGS] [FOLDERS] [ROUNDS]     (defaults 10000 100 5)
// Prints the median times and the ratio scan / walk.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchCard.h"
#include "catalogue/RecordingCatalogue.h"

using vizo::bench::Clock;
using vizo::bench::Median;
using vizo::bench::Seconds;

int main(int argc, char** argv) {
  const int recordings = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int folders = argc > 2 ? std::atoi(argv[2]) : 100;
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
  vizo::test::TempDir card;
  vizo::bench::MakeCard(card, recordings, folders);
  const std::string walk = "find '" + card.path().string() + "' -type f > /dev/null";

  std::vector<double> walkTimes, scanTimes;
  int count = 0;
  for (int round = 0; round < rounds; ++round) {
    auto start = Clock::now();
    if (std::system(walk.c_str()) != 0) return 1;
    walkTimes.push_back(Seconds(start));

    start = Clock::now();
    vizo::CRecordingCatalogue catalogue(card.card());
    count = catalogue.LoadRecordings();
    scanTimes.push_back(Seconds(start));
  }
  const double walkTime = Median(walkTimes), scanTime = Median(scanTimes);
  std::printf("card: %d recordings in %d folders with stores (%d listed)\n", recordings, folders, count);
  std::printf("find -type f: %.1f ms   scan: %.1f ms   ratio scan/find: %.2fx (goal <= 5x)\n", walkTime * 1e3,
              scanTime * 1e3, scanTime / walkTime);
  return 0;
}
