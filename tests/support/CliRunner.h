#pragma once

#include <string>
#include <vector>

namespace vizo::test {

struct CliResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs the built vizoviewer-cli with the arguments (no shell involved, standard input
// empty) and collects what it printed.
CliResult RunCli(const std::vector<std::string>& args);

}  // namespace vizo::test
