#pragma once
// What this process holds right now: open descriptors, threads and resident memory, read
// from /proc, for tests and benches that check a long run gives back what it took.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vizo::test {

struct ProcessHolding {
  int descriptors = 0;
  int threads = 0;
  double residentMiB = 0;

  static ProcessHolding Now() {
    ProcessHolding now;
    now.descriptors = CountEntries("/proc/self/fd") - 1;  // less the one listing the folder
    now.threads = CountEntries("/proc/self/task");
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    now.residentMiB = static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
    return now;
  }

  std::string Text() const {
    return std::to_string(descriptors) + " descriptors, " + std::to_string(threads) + " threads, " +
           std::to_string(static_cast<int>(residentMiB)) + " MiB resident";
  }

 private:
  static int CountEntries(const char* folder) {
    int n = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) ++n;
    return n;
  }
};

}  // namespace vizo::test
