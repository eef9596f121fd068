// Recordings whose rear picture is a file of its own: both files play in one graph, in step.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "PlayerPolling.h"
#include "TestRecordings.h"
#include "player/MediaPlayer.h"
#include "support/TempDir.h"

namespace vizo {
namespace {

using test::TestRecordings;

constexpr int kSettleMs = 5000;
constexpr int kFrameMs = 67;  // one frame at 15 fps

using test::CountRecords;
using test::Eventually;

// A front file with sound and a rear file of another size, as two-file cameras write them.
std::string Front() {
  return TestRecordings::Shared().Make("pair_front.mp4", {"-d", "4", "-v", "160x120@15", "-a", "aac", "--no-records"});
}
std::string Rear() {
  return TestRecordings::Shared().Make("pair_rear.mp4", {"-d", "4", "-v", "96x64@15", "-a", "none", "--no-records"});
}
std::string RearWithRecords() {
  return TestRecordings::Shared().Make("pair_rear_records.mp4", {"-d", "4", "-v", "96x64@15", "-a", "none"});
}

class TwoFilePlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
    player_.SetSilent(true);
    player_.AttachWindows(&front_, &rear_);
  }
  // Both pictures' stream times, once each camera has shown a frame.
  std::pair<std::int64_t, std::int64_t> FrameTimes() {
    CMediaGraph* graph = player_.Graph();
    EXPECT_TRUE(Eventually([&] { return graph->CurrentFrameMs(0) && graph->CurrentFrameMs(1); }));
    return {graph->CurrentFrameMs(0).value_or(-1), graph->CurrentFrameMs(1).value_or(-2)};
  }

  test::TempDir config_;
  NullRenderTarget front_;
  NullRenderTarget rear_;
  CMediaPlayer player_;
};

TEST_F(TwoFilePlayerTest, BothPicturesStayInStepAfterSeeksAtEveryRate) {
  ASSERT_TRUE(player_.OpenWithRear(Front(), Rear()));
  CMediaGraph* graph = player_.Graph();
  EXPECT_EQ(player_.VideoStreamCount(), 2);
  EXPECT_EQ(player_.Audio(), CMediaGraph::AudioKind::Aac);  // the sound is the front file's
  EXPECT_EQ(graph->RearFilePath(), Rear());
  EXPECT_NEAR(player_.DurationMs(), 4000, 100);
  for (const int ms : {2500, 600, 3300}) {
    SCOPED_TRACE(ms);
    ASSERT_TRUE(player_.SeekMs(ms));
    ASSERT_TRUE(graph->WaitUntilSettled(kSettleMs));
    const auto [front, rear] = FrameTimes();
    EXPECT_NEAR(front, ms, kFrameMs);
    EXPECT_EQ(front, rear);
  }
  // Played at twice the speed, then paused: the two cameras stop on the same frame.
  ASSERT_TRUE(player_.SeekMs(500));
  ASSERT_TRUE(player_.SetRate(2.0f));
  ASSERT_TRUE(player_.Play());
  EXPECT_EQ(graph->GraphRate(), 2.0);
  ASSERT_TRUE(Eventually([&] { return player_.PositionMs() > 1500; }));
  ASSERT_TRUE(player_.Pause());
  ASSERT_TRUE(graph->WaitUntilSettled(kSettleMs));
  const auto [front, rear] = FrameTimes();
  EXPECT_GT(front, 1400);
  EXPECT_NEAR(front, rear, kFrameMs);
  // Mirror reaches the rear file's branch like a rear stream's.
  EXPECT_NE(graph->VideoDecoder(2), nullptr);
}

TEST_F(TwoFilePlayerTest, CaptureGivesEachCameraAtItsOwnSize) {
  ASSERT_TRUE(player_.OpenWithRear(Front(), Rear()));
  ASSERT_TRUE(player_.SeekMs(1000));
  ASSERT_TRUE(player_.Graph()->WaitUntilSettled(kSettleMs));
  QImage front;
  QImage rear;
  ASSERT_TRUE(Eventually([&] { return player_.GetCurrentImage(0, front) && player_.GetCurrentImage(1, rear); }));
  EXPECT_EQ(front.size(), QSize(160, 120));
  EXPECT_EQ(rear.size(), QSize(96, 64));
}

TEST_F(TwoFilePlayerTest, AMissingOrUnplayableRearFileLeavesTheFrontAlone) {
  const std::string junk = TestRecordings::Shared().WriteFile("pair_junk_rear.mp4", "not a movie");
  const std::string silentAudio = TestRecordings::Shared().AudioOnly();  // no picture to show
  for (const std::string& rear : {(config_.path() / "missing.MP4").string(), junk, silentAudio}) {
    SCOPED_TRACE(rear);
    ASSERT_TRUE(player_.OpenWithRear(Front(), rear));
    EXPECT_EQ(player_.VideoStreamCount(), 1);
    EXPECT_TRUE(player_.Graph()->RearFilePath().empty());
    ASSERT_TRUE(player_.Play());
    ASSERT_TRUE(Eventually([&] { return player_.PositionMs() > 200; }));
    QImage rearImage;
    EXPECT_FALSE(player_.GetCurrentImage(1, rearImage));
  }
}

TEST_F(TwoFilePlayerTest, RecordsComeFromTheFrontOrFromTheRearWhenTheFrontHasNone) {
  auto& rec = TestRecordings::Shared();
  ASSERT_TRUE(player_.OpenWithRear(Front(), RearWithRecords()));
  auto source = player_.OpenRecordSource();
  ASSERT_NE(source, nullptr);
  const int rearRecords = CountRecords(*source);
  EXPECT_GT(rearRecords, 0);
  // A front file with records of its own keeps them, whatever the rear holds.
  ASSERT_TRUE(player_.OpenWithRear(rec.OneCameraPcm(), RearWithRecords()));
  EXPECT_EQ(player_.VideoStreamCount(), 2);
  auto frontSource = player_.OpenRecordSource();
  ASSERT_NE(frontSource, nullptr);
  ASSERT_TRUE(player_.Open(rec.OneCameraPcm()));
  EXPECT_EQ(CountRecords(*frontSource), CountRecords(*player_.OpenRecordSource()));
  // Neither file has any: none.
  ASSERT_TRUE(player_.OpenWithRear(Front(), Rear()));
  EXPECT_EQ(CountRecords(*player_.OpenRecordSource()), 0);
}

}  // namespace
}  // namespace vizo
