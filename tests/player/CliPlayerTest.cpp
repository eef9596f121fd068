#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "TestRecordings.h"
#include "support/CliRunner.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace vizo {
namespace {

using test::CliResult;
using test::RunCli;
using test::TestRecordings;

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
    const CliResult r = RunCli({"probe", c.path});
    EXPECT_EQ(r.exitCode, 0) << c.path;
    EXPECT_EQ(r.out, c.expected) << c.path;
  }
  EXPECT_EQ(RunCli({"probe", (dir_.path() / "missing.mp4").string()}).exitCode, 1);
  EXPECT_EQ(RunCli({"probe"}).exitCode, 2);
}

// The tool marks the registry file when it plays, in the home it was given and nowhere else;
// commands that play nothing leave it alone.
TEST_F(CliPlayerTest, PlayingWritesTheRegistryMarker) {
  auto& rec = TestRecordings::Shared();
  const CliResult probe = RunCli({"probe", rec.OneCameraSilent()});
  ASSERT_EQ(probe.exitCode, 0) << probe.err;
  const std::string text = test::ReadBytes(probe.ConfigHome() / "Orvanta/registry.ini");
  EXPECT_NE(text.find("usingDShow=1"), std::string::npos) << text;
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "Orvanta"));

  const CliResult setup = RunCli({"setup", "normalize", "-", "-"});
  ASSERT_EQ(setup.exitCode, 0) << setup.err;
  EXPECT_FALSE(std::filesystem::exists(setup.ConfigHome() / "Orvanta"));
}

TEST_F(CliPlayerTest, GrabSavesTheFrameOfEitherCamera) {
  auto& rec = TestRecordings::Shared();
  const std::string bmp = (dir_.path() / "rear.bmp").string();
  ASSERT_EQ(RunCli({"grab", rec.TwoCamerasAac(), "1500", "1", bmp}).exitCode, 0);
  EXPECT_EQ(QImage(QString::fromStdString(bmp)).size(), QSize(96, 64));
  const std::string jpg = (dir_.path() / "front.jpg").string();
  ASSERT_EQ(RunCli({"grab", rec.TwoCamerasAac(), "500", "0", jpg}).exitCode, 0);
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
    EXPECT_EQ(RunCli(f.args).exitCode, f.exitCode) << f.args[1] << " " << f.args[3];
  }
}

}  // namespace
}  // namespace vizo
