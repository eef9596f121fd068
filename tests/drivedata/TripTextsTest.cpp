/*
 * Checks the texts and the gauge image for distance and speed, in kilometres and in miles. The
 * tables feed single values to the formatting functions, with the flag false for kilometres and
 * true for miles. The later tests take the complete DriveTexts for one second of a hand-made
 * track, or for no track at all, and switch the unit back and forth.
 */
#include "drivedata/TripTexts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/CaseName.h"

namespace vizo {
namespace {

struct DistanceTextCase {
  double metres;
  const char* km;
  const char* mi;
};

class DistanceTextTest : public testing::TestWithParam<DistanceTextCase> {};

// Zero, negative and NaN distances share the short "0 km ", while a small positive one keeps its
// decimals: 4 m gives "0.00 km ". Distances are rounded, so 12.3456 km becomes 12.35.
TEST_P(DistanceTextTest, FormatsInBothUnits) {
  EXPECT_EQ(DistanceText(GetParam().metres, false), GetParam().km);
  EXPECT_EQ(DistanceText(GetParam().metres, true), GetParam().mi);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DistanceTextTest,
    testing::Values(DistanceTextCase{12345.6, "12.35 km ", "7.67 mi "}, DistanceTextCase{0.0, "0 km ", "0 mi "},
                    DistanceTextCase{-5.0, "0 km ", "0 mi "}, DistanceTextCase{std::nan(""), "0 km ", "0 mi "},
                    DistanceTextCase{4.0, "0.00 km ", "0.00 mi "}, DistanceTextCase{1609.344, "1.61 km ", "1.00 mi "},
                    DistanceTextCase{123456789.0, "123456.79 km ", "76712.49 mi "}),
    test::NameBy([](const DistanceTextCase& c) { return c.km; }));

struct SpeedTextCase {
  int average, maximum;
  const char* km;
  const char* mi;
};

class AverageMaximumTextTest : public testing::TestWithParam<SpeedTextCase> {};

// Miles per hour are cut, not rounded: 1 km/h is 0.62 mi/h and shows as 0.
TEST_P(AverageMaximumTextTest, FormatsInBothUnits) {
  EXPECT_EQ(AverageMaximumText(GetParam().average, GetParam().maximum, false), GetParam().km);
  EXPECT_EQ(AverageMaximumText(GetParam().average, GetParam().maximum, true), GetParam().mi);
}

INSTANTIATE_TEST_SUITE_P(Table, AverageMaximumTextTest,
                         testing::Values(SpeedTextCase{0, 100, "0 / 100 km/h ", "0 / 62 mi/h "},
                                         SpeedTextCase{0, 0, "0 / 0 km/h ", "0 / 0 mi/h "},
                                         SpeedTextCase{50, 1, "50 / 1 km/h ", "31 / 0 mi/h "},
                                         SpeedTextCase{161, 322, "161 / 322 km/h ", "100 / 200 mi/h "}),
                         test::NameBy([](const SpeedTextCase& c) { return c.km; }));

struct CurrentSpeedCase {
  int speed;
  const char* km;
  const char* mi;
  int gaugeKm;
  int gaugeMi;
};

class CurrentSpeedTest : public testing::TestWithParam<CurrentSpeedCase> {};

// The expected images fit one step per 2.5 units, less one, held between 0 and 87: 99 / 2.5 =
// 39.6, and 39 - 1 = 38. In miles the gauge goes by the uncut speed: 222 km/h is 137.94 mi/h,
// 137.94 / 2.5 = 55.2 and the image is 54, while the 137 of the text would give 53.
TEST_P(CurrentSpeedTest, TextAndGaugeInBothUnits) {
  const CurrentSpeedCase& c = GetParam();
  EXPECT_EQ(CurrentSpeedText(c.speed, false), c.km);
  EXPECT_EQ(CurrentSpeedText(c.speed, true), c.mi);
  EXPECT_EQ(GaugeIndex(c.speed, false), c.gaugeKm) << c.speed;
  EXPECT_EQ(GaugeIndex(c.speed, true), c.gaugeMi) << c.speed;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CurrentSpeedTest,
    testing::Values(
        CurrentSpeedCase{99, "99 km/h", "61 mi/h", 38, 23}, CurrentSpeedCase{0, "0 km/h", "0 mi/h", 0, 0},
        CurrentSpeedCase{1, "1 km/h", "0 mi/h", 0, 0}, CurrentSpeedCase{4, "4 km/h", "2 mi/h", 0, 0},
        CurrentSpeedCase{5, "5 km/h", "3 mi/h", 1, 0}, CurrentSpeedCase{8, "8 km/h", "4 mi/h", 2, 0},
        CurrentSpeedCase{9, "9 km/h", "5 mi/h", 2, 1}, CurrentSpeedCase{220, "220 km/h", "136 mi/h", 87, 53},
        CurrentSpeedCase{222, "222 km/h", "137 mi/h", 87, 54}, CurrentSpeedCase{300, "300 km/h", "186 mi/h", 87, 73},
        CurrentSpeedCase{400, "400 km/h", "248 mi/h", 87, 87}, CurrentSpeedCase{-3, "-3 km/h", "-1 mi/h", 0, 0}),
    test::NameBy([](const CurrentSpeedCase& c) { return c.km; }));

// 4 / 2.5 = 1.6 still gives 1 - 1 = 0; 5 km/h is the first speed to reach image 1.
TEST(GaugeIndex, SpeedsBelowFiveShowTheFirstImage) {
  for (int speed = 0; speed < 5; ++speed) EXPECT_EQ(GaugeIndex(speed, false), 0) << speed;
}

// Both units are worked out from the unchanged track, so no rounding builds up when the unit is
// switched. The average and maximum come from their own fields, not from the speed table.
TEST(DriveTextsAt, TogglingTheUnitTwiceRestoresEveryText) {
  SensorTrack track;
  track.duration = 2;
  track.speeds = {0, 99, 0};
  track.distance = 12345.6;
  track.averageSpeed = 0;
  track.maximumSpeed = 100;
  const DriveTexts km{"12.35 km ", "0 / 100 km/h ", "99 km/h", 38};
  const DriveTexts mi{"7.67 mi ", "0 / 62 mi/h ", "61 mi/h", 23};
  bool miles = false;
  EXPECT_EQ(DriveTextsAt(track, 1, miles), km);
  miles = !miles;
  EXPECT_EQ(DriveTextsAt(track, 1, miles), mi);
  miles = !miles;
  EXPECT_EQ(DriveTextsAt(track, 1, miles), km);
}

// The lookup of second 0 finds no row and yields speed 0, which must read like a standing car and
// not as an empty text.
TEST(DriveTextsAt, NoSpeedTableReadsAsStanding) {
  SensorTrack track;  // a recording of duration 0 has no tables
  EXPECT_EQ(DriveTextsAt(track, 0, false).currentSpeed, "0 km/h");
  EXPECT_EQ(DriveTextsAt(track, 0, true).currentSpeed, "0 mi/h");
  EXPECT_EQ(DriveTextsAt(track, 0, true).gaugeIndex, 0);
}

TEST(ZeroDriveTexts, InBothUnitsAndBackAgain) {
  const DriveTexts km{"0 km ", "0 / 0 km/h ", "0 km/h", 0};
  const DriveTexts mi{"0 mi ", "0 / 0 mi/h ", "0 mi/h", 0};
  bool miles = false;
  EXPECT_EQ(ZeroDriveTexts(miles), km);
  miles = !miles;
  EXPECT_EQ(ZeroDriveTexts(miles), mi);
  miles = !miles;
  EXPECT_EQ(ZeroDriveTexts(miles), km);
}

}  // namespace
}  // namespace vizo
