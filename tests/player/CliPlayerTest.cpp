#include <gtest/gtest.h>

#include <sys/stat.h>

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
  for (const auto& c :
       {Case{rec.TwoCamerasAac(), "video_streams\t2\nduration_ms\t3000\naudio\taac\nfamily\tvizo\n"},
        Case{rec.OneCameraPcm(), "video_streams\t1\nduration_ms\t3000\naudio\tpcm\nfamily\tvizo\n"},
        Case{rec.OneCameraSilent(), "video_streams\t1\nduration_ms\t2000\naudio\tnone\nfamily\tnone\n"}}) {
    const CliResult r = RunCli({"probe", c.path});
    EXPECT_EQ(r.exitCode, 0) << c.path;
    EXPECT_EQ(r.out, c.expected) << c.path;
  }
  EXPECT_EQ(RunCli({"probe"}).exitCode, 2);
}

// Motion JPEG comes out of the demuxer as pictures, not as video: it is video all the same.
// Files with more cameras than the viewer has windows still have a length and their records.
TEST_F(CliPlayerTest, EveryKindOfVideoStreamCounts) {
  auto& rec = TestRecordings::Shared();
  struct Case {
    std::string path;
    std::string expected;
  };
  const Case cases[] = {
      {rec.Make("mjpeg.avi",
                {"-d", "2", "-v", "96x64@10", "64x48@10", "-a", "pcm", "--codec", "mjpeg", "--no-records"}),
       "video_streams\t2\nduration_ms\t2000\naudio\tpcm\nfamily\tnone\n"},
      {rec.Make("mjpeg_one.avi", {"-d", "2", "-v", "96x64@10", "-a", "none", "--codec", "mjpeg", "--no-records"}),
       "video_streams\t1\nduration_ms\t2000\naudio\tnone\nfamily\tnone\n"},
      {rec.ThreeCameras(), "video_streams\t3\nduration_ms\t2000\naudio\tnone\nfamily\tvizo\n"},
      {rec.Make("four.mp4", {"-d", "2", "-v", "96x64@10", "96x64@10", "96x64@10", "96x64@10", "-a", "none"}),
       "video_streams\t4\nduration_ms\t2000\naudio\tnone\nfamily\tvizo\n"},
  };
  for (const Case& c : cases) {
    const CliResult r = RunCli({"probe", c.path});
    EXPECT_EQ(r.exitCode, 0) << c.path << ": " << r.err;
    EXPECT_EQ(r.out, c.expected) << c.path;
  }
  // The Motion JPEG pictures are decoded and shown.
  const std::string jpg = (dir_.path() / "mjpeg.jpg").string();
  const CliResult grab = RunCli({"grab", cases[0].path, "500", "1", jpg});
  ASSERT_EQ(grab.exitCode, 0) << grab.err;
  EXPECT_EQ(QImage(QString::fromStdString(jpg)).size(), QSize(64, 48));
  // The route of the three- and four-camera files is read like any other.
  for (const std::string& path : {cases[2].path, cases[3].path}) {
    const CliResult track = RunCli({"track", path});
    ASSERT_EQ(track.exitCode, 0) << track.err;
    EXPECT_TRUE(track.out.starts_with("duration\t2\t")) << track.out.substr(0, 80);
    EXPECT_NE(track.out.find("has_positions\t1\n"), std::string::npos) << track.out.substr(0, 80);
  }
}

// A file that does not open says why, in words a user can act on.
TEST_F(CliPlayerTest, FilesThatDoNotOpenSayWhy) {
  auto& rec = TestRecordings::Shared();
  const std::string bytes = test::ReadBytes(rec.TwoCamerasAac());
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {rec.WriteFile("why_junk.mp4", std::string(5000, 'j')), "not a video recording"},
      {rec.WriteFile("why_cut.mp4", bytes.substr(0, bytes.size() / 2)), "the file is damaged or incomplete"},
      {rec.WriteFile("why_empty.mp4", ""), "not a video recording"},
  };
  for (const Case& c : cases) {
    for (const char* command : {"probe", "track"}) {
      const CliResult r = RunCli({command, c.path});
      EXPECT_EQ(r.exitCode, 1) << command << " " << c.path;
      EXPECT_NE(r.err.find("cannot open " + c.path + ": " + c.reason), std::string::npos) << r.err;
    }
  }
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

// One rule for every command: input that cannot be read as a file is a usage error (2), a
// readable file that is no recording a failure (1). A FIFO must be refused, not waited on.
TEST_F(CliPlayerTest, UnreadableInputIsRefusedByEveryCommand) {
  const std::string missing = (dir_.path() / "missing.mp4").string();
  const std::string fifo = (dir_.path() / "20130101_120000_IF.mp4").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string junk = TestRecordings::Shared().WriteFile("junk.mp4", "junk");
  const std::string jpg = (dir_.path() / "x.jpg").string();
  struct Case {
    std::string path;
    int exitCode;
  };
  for (const auto& c : {Case{missing, 2}, Case{fifo, 2}, Case{dir_.path().string(), 2}, Case{junk, 1}}) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"probe", c.path},
                                                 {"grab", c.path, "0", "0", jpg},
                                                 {"track", c.path},
                                                 {"gpx", c.path}}) {
      const CliResult r = RunCli(args);
      EXPECT_EQ(r.exitCode, c.exitCode) << args[0] << " " << c.path;
      EXPECT_FALSE(r.err.empty()) << args[0] << " " << c.path;
    }
  }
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
                        Failure{{"grab", rec.TwoCamerasAac(), "500", "2", x}, 2},
                        // No frame at or past the end: never the opening frame in its place.
                        Failure{{"grab", rec.TwoCamerasAac(), "3000", "0", x}, 1},
                        Failure{{"grab", rec.TwoCamerasAac(), "100000", "1", x}, 1},
                        Failure{{"grab", rec.CutAfterIndex(), "2500", "0", x}, 1}}) {
    EXPECT_EQ(RunCli(f.args).exitCode, f.exitCode) << f.args[1] << " " << f.args[2] << " " << f.args[3];
  }
  EXPECT_FALSE(std::filesystem::exists(x));
}

TEST_F(CliPlayerTest, GrabNearTheEndOrBeforeTheBreakGivesThatFrame) {
  auto& rec = TestRecordings::Shared();
  const std::string jpg = (dir_.path() / "frame.jpg").string();
  for (const auto& [path, ms] : {std::pair{rec.TwoCamerasAac(), "2990"}, std::pair{rec.CutAfterIndex(), "500"}}) {
    const CliResult r = RunCli({"grab", path, ms, "0", jpg});
    EXPECT_EQ(r.exitCode, 0) << path << " " << ms << ": " << r.err;
    EXPECT_EQ(QImage(QString::fromStdString(jpg)).size(), QSize(160, 120));
  }
}

// The picture is written beside the target and renamed over it only when complete, so a
// failed write leaves what was there before.
TEST_F(CliPlayerTest, AFailedGrabWriteKeepsTheOldFile) {
  const std::filesystem::path out = dir_.path() / "out", target = out / "taken.jpg";
  std::filesystem::create_directories(target);  // nothing can be renamed over a folder
  const CliResult r = RunCli({"grab", TestRecordings::Shared().TwoCamerasAac(), "500", "0", target.string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::is_directory(target));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 1);  // no temporary left
}

}  // namespace
}  // namespace vizo
