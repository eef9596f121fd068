// Grabbed frames and view frames against FFmpeg's own decoding and scaling of the same
// frame of recordings in the colour codings and layouts cameras and decoders produce.

#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>

#include "ImageDifference.h"
#include "RecordingTarget.h"
#include "TestRecordings.h"
#include "player/FrameConverter.h"
#include "player/MediaPlayer.h"
#include "support/FileBytes.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace vizo {
namespace {

using test::TestRecordings;

constexpr int kSettleMs = 5000;
constexpr int kFrameMs = 1000;  // on a frame boundary at 10 fps, so both decoders pick the same frame

// FFmpeg's RGB picture of the first video stream at kFrameMs, read with the given YUV
// matrix and range, scaled with swscale's filter to the size (empty: the stream's own).
QImage FfmpegFrame(const std::string& file, QSize size, const std::string& matrix, const std::string& range,
                   const std::string& filter) {
  test::TempDir dir;
  const std::string out = (dir.path() / "frame.rgb").string();
  const std::string scale =
      size.isEmpty() ? "iw:ih" : std::to_string(size.width()) + ":" + std::to_string(size.height());
  const auto run = test::RunProgram({"ffmpeg", "-v", "error", "-nostdin", "-ss", std::to_string(kFrameMs / 1000.0),
                                     "-i", file, "-map", "0:v:0", "-frames:v", "1", "-vf",
                                     "scale=" + scale + ":flags=" + filter + "+accurate_rnd:in_color_matrix=" + matrix +
                                         ":in_range=" + range + ",format=rgb24",
                                     "-f", "rawvideo", out});
  if (run.exitCode != 0) {
    ADD_FAILURE() << run.err;
    return {};
  }
  const std::string bytes = test::ReadBytes(out);
  if (size.isEmpty()) {
    const auto probe = test::RunProgram({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                                         "stream=width,height", "-of", "csv=p=0:s=x", file});
    int w = 0, h = 0;
    if (std::sscanf(probe.out.c_str(), "%dx%d", &w, &h) != 2) return {};
    size = QSize(w, h);
  }
  if (bytes.size() != static_cast<std::size_t>(size.width() * size.height() * 3)) return {};
  QImage image(size, QImage::Format_RGB888);
  for (int y = 0; y < size.height(); ++y) {
    std::copy_n(bytes.data() + static_cast<std::size_t>(y) * size.width() * 3, size.width() * 3, image.scanLine(y));
  }
  return image;
}

using test::MeanDifference;

struct Case {
  std::string name;
  std::vector<std::string> recgen;  // picture, layout and colour coding
  std::string matrix;               // how the coding is read: swscale's in_color_matrix ...
  std::string range;                // ... and in_range
};

std::string Recording(const Case& c) {
  std::vector<std::string> args = {"-d", "2", "-a", "none", "--no-records"};
  args.insert(args.end(), c.recgen.begin(), c.recgen.end());
  return TestRecordings::Shared().Make("quality_" + c.name + ".mp4", args);
}

class PictureQualityTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1); }

  // Opens the recording with a view of the size (empty: no view) at kFrameMs.
  std::unique_ptr<CMediaPlayer> OpenAt(const std::string& file, IRenderTarget* view) {
    auto player = std::make_unique<CMediaPlayer>();
    player->SetSilent(true);
    player->AttachWindows(view, &rear_);
    if (!player->Open(file) || !player->SeekMs(kFrameMs) || !player->Graph()->WaitUntilSettled(kSettleMs)) {
      return nullptr;
    }
    return player;
  }

  test::TempDir config_;
  NullRenderTarget rear_;
};

TEST_F(PictureQualityTest, GrabbedFramesMatchFfmpegsDecoding) {
  const Case cases[] = {
      {"sd_testsrc_untagged", {"-v", "640x360@10", "--pattern", "testsrc"}, "bt601", "tv"},
      {"sd_smptebars_bt601", {"-v", "640x480@10", "--pattern", "smptebars", "--colour", "bt601"}, "bt601", "tv"},
      {"hd_smptehdbars_bt709", {"-v", "1280x720@10", "--pattern", "smptehdbars", "--colour", "bt709"}, "bt709", "tv"},
      {"fullhd_testsrc_untagged", {"-v", "1920x1080@10", "--pattern", "testsrc"}, "bt709", "tv"},
      {"hd_444_bt709",
       {"-v", "1280x720@10", "--pattern", "testsrc", "--pix-fmt", "yuv444p", "--colour", "bt709"},
       "bt709",
       "tv"},
      {"hd_10bit_untagged", {"-v", "1280x720@10", "--pattern", "testsrc", "--pix-fmt", "yuv420p10le"}, "bt709", "tv"},
      {"sd_full_range_bt601", {"-v", "640x360@10", "--pattern", "testsrc", "--colour", "bt601-full"}, "bt601", "pc"},
      {"hd_full_range_bt709",
       {"-v", "1280x720@10", "--pattern", "smptehdbars", "--colour", "bt709-full"},
       "bt709",
       "pc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Recording(c);
    NullRenderTarget view;
    const auto player = OpenAt(file, &view);
    ASSERT_TRUE(player);
    QImage grabbed;
    ASSERT_TRUE(player->GetCurrentImage(0, grabbed));
    const QImage reference = FfmpegFrame(file, {}, c.matrix, c.range, "bicubic");
    ASSERT_EQ(grabbed.size(), reference.size());
    EXPECT_LE(MeanDifference(grabbed, reference), 3.0);
  }
}

// The bound of each case: pictures shrunk or enlarged smoothly stay within 4 of FFmpeg's
// area scaling. On single-pixel random detail every filter but exact area is far off it
// (FFmpeg's own bilinear by 9), so there the bound only tells smooth from picked samples:
// nearest-neighbour is 50 off, a direct 2.4x box 25, the player's halving and bilinear 14.
TEST_F(PictureQualityTest, ViewFramesMatchFfmpegsSmoothScaling) {
  const QSize view(800, 450);
  struct ViewCase {
    Case recording;
    double bound;
  };
  const ViewCase cases[] = {
      {{"fullhd_testsrc2", {"-v", "1920x1080@10", "--pattern", "testsrc2"}, "bt709", "tv"}, 4.0},
      {{"hd_smptehdbars", {"-v", "1280x720@10", "--pattern", "smptehdbars"}, "bt709", "tv"}, 4.0},
      {{"sd_testsrc_enlarged", {"-v", "640x360@10", "--pattern", "testsrc"}, "bt601", "tv"}, 4.0},
      {{"fullhd_fine", {"-v", "1920x1080@10", "--pattern", "fine"}, "bt709", "tv"}, 17.0},
      {{"hd_fine", {"-v", "1280x720@10", "--pattern", "fine"}, "bt709", "tv"}, 17.0},
  };
  for (const ViewCase& v : cases) {
    const Case& c = v.recording;
    SCOPED_TRACE(c.name);
    const std::string file = Recording(c);
    test::RecordingTarget target(view);
    const auto player = OpenAt(file, &target);
    ASSERT_TRUE(player);
    const QImage shown = target.Last();
    ASSERT_EQ(shown.size(), view);
    const QImage reference = FfmpegFrame(file, view, c.matrix, c.range, "area");
    ASSERT_EQ(reference.size(), view);
    EXPECT_LE(MeanDifference(shown, reference), v.bound);
  }
}

// A view that looks at every sample the player hands it before the player converts it.
class SampleWatcher : public test::RecordingTarget {
 public:
  using RecordingTarget::RecordingTarget;
  bool PresentSample(GstSample* sample, FrameEffects) override {
    std::lock_guard lock(mutex_);
    ++samples_;
    halvedAhead_ += CFrameConverter::HasPreparedHalf(sample);
    return false;
  }
  std::pair<int, int> Counts() {
    std::lock_guard lock(mutex_);
    return {samples_, halvedAhead_};
  }

 private:
  std::mutex mutex_;
  int samples_ = 0;
  int halvedAhead_ = 0;
};

// A small view of a large picture gets frames already halved where the decoder handed them
// over, and the picture it shows is still the one its own scaling makes; a view that does
// not begin with a halving gets the frame alone.
TEST_F(PictureQualityTest, SmallViewsGetFramesHalvedAhead) {
  const Case recording{"fullhd_testsrc2", {"-v", "1920x1080@10", "--pattern", "testsrc2"}, "bt709", "tv"};
  const std::string file = Recording(recording);
  for (const auto& [size, halved] : {std::pair{QSize(800, 450), true}, std::pair{QSize(1849, 1040), false}}) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    SampleWatcher view(size);
    CMediaPlayer player;
    player.SetSilent(true);
    player.AttachWindows(&view, &rear_);
    ASSERT_TRUE(player.Open(file));
    ASSERT_TRUE(player.Play());
    for (int i = 0; i < 500 && view.Counts().first < 10; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto [samples, halvedAhead] = view.Counts();
    ASSERT_GE(samples, 10);
    EXPECT_EQ(halvedAhead, halved ? samples : 0);
    EXPECT_EQ(view.Last().size(), FitPicture(size, QSize(1920, 1080)));
  }
}

}  // namespace
}  // namespace vizo
