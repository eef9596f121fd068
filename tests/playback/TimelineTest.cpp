/*
 * Checks how a timeline turns mouse positions into seconds and seconds into pixels, on the
 * 720-pixel scale StorePositions lays out. The expected numbers follow from 720 divided by the
 * step count. A drag allows half a step and stops one second short of the length, while a hover
 * takes the next position and can reach the length itself.
 */
#include "playback/Timeline.h"

#include "StoreTimeline.h"

#include <gtest/gtest.h>

namespace vizo {
namespace {

// The positions the store builds for a recording of this many seconds.
CTimeline TimelineFor(int duration) { return CTimeline(test::StorePositions(duration), duration); }

struct DragCase {
  const char* name;
  int duration;
  int x;
  int second;
};

class DragSecondTest : public testing::TestWithParam<DragCase> {};

TEST_P(DragSecondTest, PicksTheSecondUnderThePress) {
  const DragCase& c = GetParam();
  EXPECT_EQ(TimelineFor(c.duration).DragSecond(c.x), c.second);
}

// A length of 1 has only the positions 0 and 720: x 500 is past the half step at 360, yet the
// answer is held to second 0. A length of 0 gets 100 steps of 7.2 pixels, so x 360 is step 50.
INSTANTIATE_TEST_SUITE_P(Cases, DragSecondTest,
                         testing::Values(
                             // 360 s is 2 pixels a second: x 101 is reached by 100 + half a step.
                             DragCase{"Recording360sAtX101", 360, 101, 50}, DragCase{"Recording360sAtX0", 360, 0, 0},
                             DragCase{"Recording360sPastTheEnd", 360, 800, 359},
                             DragCase{"Recording90sAtX400", 90, 400, 50}, DragCase{"OneSecondRecording", 1, 500, 0},
                             DragCase{"NoLengthUsesHundredSteps", 0, 360, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimelineTest, HoverSecondIsTheFirstPixelNotLeftOfTheMouse) {
  const CTimeline line = TimelineFor(360);
  EXPECT_EQ(line.HoverSecond(0), 0);
  EXPECT_EQ(line.HoverSecond(101), 51);
  EXPECT_EQ(line.HoverSecond(720), 360);
  EXPECT_EQ(line.HoverSecond(9999), 360);
}

TEST(TimelineTest, PixelsAreHeldToTheTimeline) {
  // 90 seconds make steps of 8 pixels, so second 45 sits at 360.
  const CTimeline line = TimelineFor(90);
  EXPECT_EQ(line.PixelOf(0), 0);
  EXPECT_EQ(line.PixelOf(45), 360);
  EXPECT_EQ(line.PixelOf(90), 720);
  EXPECT_EQ(line.PixelOf(500), 720);
  EXPECT_EQ(line.PixelOf(-3), 0);
  EXPECT_EQ(CTimeline().PixelOf(5), 0);
}

TEST(TimelineTest, TimeTexts) {
  EXPECT_EQ(MinutesSeconds(0), "00:00");
  // Minutes run on past 59 instead of turning into hours: 3725 is 62 * 60 + 5.
  EXPECT_EQ(MinutesSeconds(3725), "62:05");
  EXPECT_EQ(PlayTimeText(61, 90), "01:01 / 01:30");
}

}  // namespace
}  // namespace vizo
