// The graph strip's numbers: line pixels, marker slots, labels and questions.
#include "playback/GraphSeries.h"

#include <gtest/gtest.h>

#include "StoreTimeline.h"
#include "support/CaseName.h"

namespace vizo {
namespace {

// One input value with the y each line should give it. Pixels count downwards, so a higher value
// has a smaller y, and a large G value may go negative.
struct PixelCase {
  const char* name;
  int value;
  int speedY;
  int gLevelY;
};

class GraphPixelTest : public testing::TestWithParam<PixelCase> {};

TEST_P(GraphPixelTest, LinesRiseFromTwoPixelsAboveTheBottom) {
  const PixelCase& c = GetParam();
  EXPECT_EQ(SpeedPixel(c.value), c.speedY);
  EXPECT_EQ(GLevelPixel(c.value), c.gLevelY);
}

// The cases sit on the edges of the two scales. Speed loses one pixel per full 5 km/h and stops at
// 160: 4 stays at 41, 5 gives 40, 159 gives 41 - 31 = 10, and 160 and 250 both give 9. The G line
// loses one pixel per unit without a cap, so 250 gives 41 - 250 = -209.
INSTANTIATE_TEST_SUITE_P(Cases, GraphPixelTest,
                         testing::Values(PixelCase{"Standing", 0, 41, 41}, PixelCase{"Under5", 4, 41, 37},
                                         PixelCase{"Five", 5, 40, 36}, PixelCase{"Speed100", 100, 21, -59},
                                         PixelCase{"Speed159", 159, 10, -118}, PixelCase{"Speed160", 160, 9, -119},
                                         PixelCase{"Speed250", 250, 9, -209}, PixelCase{"GLevel32", 32, 35, 9}),
                         test::NameBy([](const PixelCase& c) { return c.name; }));

// Fills both tables with duration + 1 entries, because the end point has a row of its own. A test
// can work out any expected height from the index: second 25 holds 100 km/h and G level 25.
SensorTrack TrackOf(int duration) {
  SensorTrack track;
  track.duration = duration;
  for (int i = 0; i <= duration; ++i) {
    track.speeds.push_back(i * 4);    // 0 ... 240 km/h
    track.gLevels.push_back(i % 33);  // 0 ... 32
  }
  return track;
}

// Sixty seconds spread over 720 pixels give 12 pixels a second, so second 25 lies at x 300. G
// level 32 at second 32 reaches y 9, and the wrap to 0 at second 33 brings the line back to 41.
TEST(GraphSeriesTest, EverySecondAtItsTimelinePixel) {
  const std::vector<int> timeline = test::StorePositions(60);
  const GraphSeries series = MakeGraphSeries(TrackOf(60), timeline, 60);
  ASSERT_EQ(series.speed.size(), 61u);
  ASSERT_EQ(series.gLevel.size(), 61u);
  EXPECT_EQ(series.speed[0], (GraphPoint{0, 41}));
  EXPECT_EQ(series.speed[25], (GraphPoint{300, 21}));  // 100 km/h
  EXPECT_EQ(series.speed[60], (GraphPoint{720, 9}));   // 240 km/h: capped
  EXPECT_EQ(series.gLevel[32], (GraphPoint{384, 9}));
  EXPECT_EQ(series.gLevel[33], (GraphPoint{396, 41}));
  for (std::size_t i = 0; i < series.speed.size(); ++i) EXPECT_EQ(series.speed[i].x, timeline[i]);
}

// The records of a 30-second clip reach seconds 0 ... 29; the end point (second 30) has an
// empty row, and the lines stay at the last second's height instead of dropping to the bottom.
TEST(GraphSeriesTest, LinesKeepTheirHeightAtTheEnd) {
  SensorTrack track = TrackOf(30);
  track.speeds.back() = 0;
  track.gLevels.back() = 0;
  const GraphSeries ended = MakeGraphSeries(track, test::StorePositions(30), 30);
  ASSERT_EQ(ended.speed.size(), 31u);
  // Second 29 holds 116 km/h, which is y 41 - 23 = 18; the zero in the last row would have given
  // 41.
  EXPECT_EQ(ended.speed[30], (GraphPoint{720, SpeedPixel(29 * 4)}));
  EXPECT_EQ(ended.gLevel[30], (GraphPoint{720, GLevelPixel(29)}));
  // A car that stood still at the end stays at the bottom; a value of its own is kept.
  track.speeds[29] = 0;
  // A non-zero last row wins over the carried height: 7 gives y 34, not the 12 of second 29.
  track.gLevels[30] = 7;
  const GraphSeries stopped = MakeGraphSeries(track, test::StorePositions(30), 30);
  EXPECT_EQ(stopped.speed[30].y, SpeedPixel(0));
  EXPECT_EQ(stopped.gLevel[30].y, GLevelPixel(7));
}

TEST(GraphSeriesTest, NothingToDrawWithoutDurationOrTables) {
  // The tables and the timeline are filled here, so the zero duration alone must empty the result.
  EXPECT_TRUE(MakeGraphSeries(TrackOf(60), test::StorePositions(60), 0).speed.empty());
  // A recording without sensor records: bookmark markers only.
  const GraphSeries bare = MakeGraphSeries(SensorTrack{}, test::StorePositions(60), 60);
  EXPECT_TRUE(bare.speed.empty());
  EXPECT_TRUE(bare.gLevel.empty());
  // Tables shorter than the duration end their lines early instead of reading past them.
  EXPECT_EQ(MakeGraphSeries(TrackOf(10), test::StorePositions(60), 60).speed.size(), 11u);
}

// A recording length and the seconds that should get a marker slot. With flags false no slot is
// expected, whatever the length; duration 0 selects percent mode, where the seconds are steps of
// 100.
struct SlotCase {
  const char* name;
  int duration;
  bool flags;
  std::vector<int> seconds;
};

class MarkerSlotTest : public testing::TestWithParam<SlotCase> {};

TEST_P(MarkerSlotTest, OneSlotEveryFiveSecondsShortOfTheEnd) {
  const SlotCase& c = GetParam();
  const std::vector<int> timeline = test::StorePositions(c.duration);
  const std::vector<MarkerSlot> slots = MarkerSlots(c.duration, timeline, c.flags);
  std::vector<int> seconds;
  for (std::size_t k = 0; k < slots.size(); ++k) {
    seconds.push_back(slots[k].second);
    EXPECT_EQ(slots[k].id, 25001 + static_cast<int>(k));
    // A slot starts 6 pixels left of its second's position on the timeline.
    EXPECT_EQ(slots[k].left, timeline[static_cast<std::size_t>(slots[k].second)] - 6);
  }
  EXPECT_EQ(seconds, c.seconds);
}

// Both ends are included when they fall on a step: Every5(5, 55) gives 11 values.
std::vector<int> Every5(int from, int to) {
  std::vector<int> out;
  for (int s = from; s <= to; s += 5) out.push_back(s);
  return out;
}

// A slot needs at least two seconds after it: 15 is left out at duration 16 but present at 17, and
// 60 is present at 62. A 15-second recording gets no slots at all, not even 5 and 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkerSlotTest,
    testing::Values(SlotCase{"Minute", 60, true, Every5(5, 55)}, SlotCase{"FifteenSeconds", 15, true, {}},
                    SlotCase{"SixteenSeconds", 16, true, {5, 10}}, SlotCase{"SeventeenSeconds", 17, true, {5, 10, 15}},
                    SlotCase{"SixtyTwoSeconds", 62, true, Every5(5, 60)}, SlotCase{"NoFlags", 60, false, {}},
                    SlotCase{"PercentMode", 0, true, Every5(5, 95)}),
    test::NameBy([](const SlotCase& c) { return c.name; }));

TEST(MarkerSlotTest, MinuteSlotsAreTheIds25001To25011) {
  const std::vector<MarkerSlot> slots = MarkerSlots(60, test::StorePositions(60), true);
  ASSERT_EQ(slots.size(), 11u);
  EXPECT_EQ(slots.front(), (MarkerSlot{25001, 5, 54}));
  EXPECT_EQ(slots.back(), (MarkerSlot{25011, 55, 654}));
  // Percent mode: step 5 of 100 lies at 36 pixels.
  EXPECT_EQ(MarkerSlots(0, test::StorePositions(0), true).front(), (MarkerSlot{25001, 5, 30}));
}

// The id's offset from 25000 times five is its second, so 25005 means 25. The accepted range is
// wider than the slots in use: it ends at 25000 + steps - 2, which is 25058 for 60 seconds and
// 25098 for the 100 percent steps.
TEST(MarkerSlotTest, IdsAndTheirSeconds) {
  EXPECT_EQ(MarkerSecond(25005), 25);
  EXPECT_TRUE(IsMarkerId(25011, 60));
  EXPECT_TRUE(IsMarkerId(25058, 60));
  EXPECT_FALSE(IsMarkerId(25059, 60));
  EXPECT_FALSE(IsMarkerId(24999, 60));
  EXPECT_TRUE(IsMarkerId(25098, 0));  // percent mode counts 100 steps
  EXPECT_FALSE(IsMarkerId(25099, 0));
  EXPECT_EQ(GraphSteps(0), 100);
  EXPECT_TRUE(PercentMode(0));
  EXPECT_FALSE(PercentMode(1));
}

// The question is the label in brackets, a space and the given text unchanged, including a line
// break inside it.
TEST(MarkerTextTest, LabelsAndQuestions) {
  EXPECT_EQ(MarkerLabel(25, false), "00:25");
  EXPECT_EQ(MarkerLabel(125, false), "02:05");
  EXPECT_EQ(MarkerLabel(45, true), "45 %");
  EXPECT_EQ(MarkerQuestion(25, false, "Do you want to create the bookmark?"),
            "[ 00:25 ] Do you want to create the bookmark?");
  EXPECT_EQ(MarkerQuestion(45, true, "Delete Bookmark ?"), "[ 45 % ] Delete Bookmark ?");
  EXPECT_EQ(MarkerQuestion(5, false, "지점에\n북마크를 설정하겠습니까 ?"),
            "[ 00:05 ] 지점에\n북마크를 설정하겠습니까 ?");
}

}  // namespace
}  // namespace vizo
