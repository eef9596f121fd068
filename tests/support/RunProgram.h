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

// env: the whole environment of the program ("NAME=value" entries); null for this process's own.
ProgramResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>* env = nullptr);

// What a program printed, line by line, without the line ends.
std::vector<std::string> Lines(const std::string& text);

}  // namespace vizo::test
