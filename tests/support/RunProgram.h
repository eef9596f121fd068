#pragma once
// Runs a program without a shell (found on PATH unless given with a path), standard input
// empty, and collects what it printed.

#include <string>
#include <vector>

namespace vizo::test {

struct ProgramResult {
  int exitCode = -1;  // 128 + signal when killed, -1 when it could not start
  std::string out;
  std::string err;
};

ProgramResult RunProgram(const std::vector<std::string>& argv);

}  // namespace vizo::test
