// GStreamer starts with the first recording, or on the warm-up thread, never with the players
// and their windows: a new user's first start would otherwise wait for a scan of every plugin.
// Each case runs in a process of its own (CTest), so each meets GStreamer not yet started.

#include <gst/gst.h>
#include <gtest/gtest.h>

#include "TestRecordings.h"
#include "player/GstSupport.h"
#include "player/MediaPlayer.h"
#include "support/TempDir.h"

namespace vizo {
namespace {

class GstStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The recording is made before the checks: making it does not start GStreamer here.
    recording_ = test::TestRecordings::Shared().OneCameraSilent();
    if (gst_is_initialized()) GTEST_SKIP() << "GStreamer was started by an earlier case of this process";
    setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
  }

  test::TempDir config_;
  std::string recording_;
  NullRenderTarget front_;
  NullRenderTarget rear_;
};

TEST_F(GstStartTest, PlayersAndTheirWindowsLeaveItAlone) {
  CMediaPlayer player;
  player.SetSilent(true);
  player.AttachWindows(&front_, &rear_);
  player.SetVolume(40);
  player.RepaintWindows();
  player.Play();  // nothing loaded yet: nothing to play
  EXPECT_FALSE(gst_is_initialized());
  ASSERT_TRUE(player.Open(recording_));
  EXPECT_TRUE(gst_is_initialized());
  EXPECT_TRUE(player.Play());
}

TEST_F(GstStartTest, TheWarmUpStartsItAndAnOpenMeanwhileWaitsForIt) {
  CMediaPlayer player;
  player.SetSilent(true);
  player.AttachWindows(&front_, &rear_);
  {
    CGstWarmUp warmUp;
    ASSERT_TRUE(player.Open(recording_));  // whether or not the thread has finished
    EXPECT_TRUE(gst_is_initialized());
  }
  EXPECT_TRUE(player.Play());
}

TEST_F(GstStartTest, TheWarmUpAloneLeavesItStarted) {
  { CGstWarmUp warmUp; }
  EXPECT_TRUE(gst_is_initialized());
}

}  // namespace
}  // namespace vizo
