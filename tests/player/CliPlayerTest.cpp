#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QImage>
#include <fstream>
#include <string>
#include <vector>

#include "TestRecordings.h"
#include "support/TempDir.h"

extern char** environ;

namespace vizo {
namespace {

using test::TestRecordings;

struct CliResult {
  int exitCode = -1;
  std::string out;
};

// Runs vizoviewer-cli with the arguments, standard output into a file.
CliResult RunCli(const std::vector<std::string>& args, const test::TempDir& dir) {
  const std::string outPath = (dir.path() / "stdout.txt").string();
  std::vector<std::string> argv = {VIZO_CLI};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  for (auto& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  CliResult result;
  int status = 0;
  if (posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ) == 0 && waitpid(pid, &status, 0) > 0 &&
      WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(outPath);
  result.out.assign((std::istreambuf_iterator<char>(in)), {});
  return result;
}

class CliPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1); }
  test::TempDir dir_;
};

TEST_F(CliPlayerTest, ProbePrintsStreamsLengthAndSound) {
  auto& rec = TestRecordings::Shared();
  struct Case {
    std::string path;
    std::string expected;
  };
  for (const auto& c : {Case{rec.TwoCamerasAac(), "video_streams\t2\nduration_ms\t3000\naudio\taac\n"},
                        Case{rec.OneCameraPcm(), "video_streams\t1\nduration_ms\t3000\naudio\tpcm\n"},
                        Case{rec.OneCameraSilent(), "video_streams\t1\nduration_ms\t2000\naudio\tnone\n"}}) {
    const CliResult r = RunCli({"probe", c.path}, dir_);
    EXPECT_EQ(r.exitCode, 0) << c.path;
    EXPECT_EQ(r.out, c.expected) << c.path;
  }
  EXPECT_EQ(RunCli({"probe", (dir_.path() / "missing.mp4").string()}, dir_).exitCode, 1);
  EXPECT_EQ(RunCli({"probe"}, dir_).exitCode, 2);
}

TEST_F(CliPlayerTest, GrabSavesTheFrameOfEitherCamera) {
  auto& rec = TestRecordings::Shared();
  const std::string bmp = (dir_.path() / "rear.bmp").string();
  ASSERT_EQ(RunCli({"grab", rec.TwoCamerasAac(), "1500", "1", bmp}, dir_).exitCode, 0);
  EXPECT_EQ(QImage(QString::fromStdString(bmp)).size(), QSize(96, 64));
  const std::string jpg = (dir_.path() / "front.jpg").string();
  ASSERT_EQ(RunCli({"grab", rec.TwoCamerasAac(), "500", "0", jpg}, dir_).exitCode, 0);
  EXPECT_EQ(QImage(QString::fromStdString(jpg)).size(), QSize(160, 120));

  struct Failure {
    std::vector<std::string> args;
    int exitCode;
  };
  const std::string x = (dir_.path() / "x.jpg").string();
  for (const auto& f : {Failure{{"grab", rec.OneCameraSilent(), "500", "1", x}, 1},  // no rear camera
                        Failure{{"grab", rec.AudioOnly(), "500", "0", x}, 1},        // no picture at all
                        Failure{{"grab", rec.WriteFile("junk.mp4", "junk"), "0", "0", x}, 1},
                        Failure{{"grab", rec.TwoCamerasAac(), "500", "0", (dir_.path() / "x.png").string()}, 2},
                        Failure{{"grab", rec.TwoCamerasAac(), "500", "2", x}, 2}}) {
    EXPECT_EQ(RunCli(f.args, dir_).exitCode, f.exitCode) << f.args[1] << " " << f.args[3];
  }
}

}  // namespace
}  // namespace vizo
