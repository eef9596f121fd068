#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CliRunner.h"
#include "support/TempDir.h"

namespace vizo::test {
namespace {

// A file that is there and readable but is no recording: every command that plays one says
// why it failed, not only that it did.
TEST(CliMessages, ARecordingThatCannotBeOpenedSaysWhy) {
  TempDir dir;
  const std::string junk = dir.WriteFile("20130101_120000_IF.mp4", "junk").string();
  for (const std::vector<std::string>& args : {std::vector<std::string>{"probe", junk}, {"track", junk}}) {
    const CliResult result = RunCli(args);
    EXPECT_EQ(result.exitCode, 1) << args[0];
    EXPECT_NE(result.err.find("cannot open " + junk + ": not a video recording"), std::string::npos) << result.err;
  }
}

}  // namespace
}  // namespace vizo::test
