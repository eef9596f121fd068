/*
 * Starts a program with the caller's environment, blocks until it ends, and turns the kernel's
 * accounting for that child into seconds and MiB. If starting or waiting fails, the figures stay
 * zero; if the program is killed or exits non-zero, they are filled in but ok stays false.
 */
#pragma once
// Runs a program to its end and reports the CPU time and peak memory it used.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace vizo::bench {

struct Usage {
  bool ok = false;
  double cpuSeconds = 0;
  double peakMiB = 0;
  double wallSeconds = 0;
};

inline Usage RunMeasured(const std::vector<std::string>& argv);

}  // namespace vizo::bench

#include <chrono>

namespace vizo::bench {

inline Usage RunMeasured(const std::vector<std::string>& argv) {
  std::vector<char*> raw;
  for (const auto& a : argv) raw.push_back(const_cast<char*>(a.c_str()));
  // posix_spawnp finds the end of the arguments by this null pointer.
  raw.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  Usage usage;
  if (posix_spawnp(&pid, raw[0], nullptr, nullptr, raw.data(), environ) != 0) return usage;
  int status = 0;
  rusage ru{};
  if (wait4(pid, &status, 0, &ru) < 0) return usage;
  usage.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  usage.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  usage.cpuSeconds = ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6 + ru.ru_stime.tv_sec + ru.ru_stime.tv_usec / 1e6;
  // Linux gives ru_maxrss in KiB: 204800 becomes 200 MiB.
  usage.peakMiB = ru.ru_maxrss / 1024.0;
  return usage;
}

}  // namespace vizo::bench
