#include "support/CliRunner.h"

#include "support/RunProgram.h"

namespace vizo::test {

CliResult RunCli(const std::vector<std::string>& args) {
  std::vector<std::string> argv{VIZO_CLI_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  ProgramResult run = RunProgram(argv);
  return {run.exitCode, std::move(run.out), std::move(run.err)};
}

}  // namespace vizo::test
