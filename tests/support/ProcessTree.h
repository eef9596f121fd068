#pragma once
// A process and every process below it, read from /proc: who they are (command line) and the
// CPU time they have used, and the machine's load, for benches that take the CPU of a whole
// program.

#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vizo::test {

struct TreeProcess {
  pid_t pid = 0;
  pid_t parent = 0;
  std::string commandLine;  // arguments joined by spaces
  double cpuSeconds = 0;    // user and system time so far
};

// The root (when it still runs) and all its descendants.
inline std::vector<TreeProcess> ProcessTree(pid_t root) {
  struct Entry {
    pid_t parent = 0;
    double cpu = 0;
  };
  std::map<pid_t, Entry> all;
  const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
  std::error_code error;
  for (std::filesystem::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(it->path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // The command name in parentheses may hold spaces: the fields follow the last ')'.
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(line.substr(close + 2));
    std::string state;
    Entry entry;
    fields >> state >> entry.parent;
    std::string skip;
    for (int i = 0; i < 9; ++i) fields >> skip;  // pgrp ... cmajflt
    unsigned long long user = 0, system = 0;
    fields >> user >> system;
    entry.cpu = static_cast<double>(user + system) / tick;
    all[static_cast<pid_t>(std::stol(name))] = entry;
  }
  std::vector<TreeProcess> tree;
  std::vector<pid_t> queue = {root};
  while (!queue.empty()) {
    const pid_t pid = queue.back();
    queue.pop_back();
    const auto found = all.find(pid);
    if (found == all.end()) continue;
    TreeProcess process{pid, found->second.parent, {}, found->second.cpu};
    std::ifstream cmdline("/proc/" + std::to_string(pid) + "/cmdline");
    std::string argument;
    while (std::getline(cmdline, argument, '\0')) {
      if (!process.commandLine.empty()) process.commandLine += ' ';
      process.commandLine += argument;
    }
    tree.push_back(process);
    for (const auto& [child, entry] : all) {
      if (entry.parent == pid) queue.push_back(child);
    }
  }
  return tree;
}

// The machine's load average over the last minute, printed beside every figure a bench takes.
inline double LoadAverage() {
  double load = 0;
  std::ifstream("/proc/loadavg") >> load;
  return load;
}

}  // namespace vizo::test
