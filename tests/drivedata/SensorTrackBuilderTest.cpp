#include "drivedata/SensorTrackBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "MemoryRecordSource.h"
#include "NmeaSentence.h"
#include "drivedata/FixDistance.h"
#include "drivedata/SensorRecord.h"
#include "platform/RecordingLimits.h"
#include "support/CaseName.h"

namespace vizo {
namespace {

using test::CMemoryRecordSource;
using test::MemoryRecord;
using namespace std::string_literals;

// Coordinates are degrees and minutes run together: "3733.5" is 37 degrees 33.5 minutes. Time and
// date are the same in each sentence, so a fix finds its row by the millisecond stamp of its
// record.
std::string Rmc(const std::string& lat, const std::string& ns, const std::string& lon, const std::string& ew,
                const std::string& knots, const std::string& status = "A") {
  return test::WithNmeaChecksum("$GPRMC,120000," + status + "," + lat + "," + ns + "," + lon + "," + ew + "," + knots +
                                ",0.0,010120,,,A");
}

// A sentence whose only content is its speed, at a fixed spot.
std::string SpeedRecord(double kmh) { return Rmc("3733.5", "N", "12701.25", "E", std::to_string(kmh / 1.852 + 1e-6)); }

// The braces build the string from a list of characters, so the three closing zero bytes stay in
// it. Each axis must fit into one signed byte.
std::string ByteG(int x, int y, int z) {
  return std::string{'M', static_cast<char>(x), static_cast<char>(y), static_cast<char>(z), 0, 0, 0};
}

SensorTrack Build(std::vector<MemoryRecord> records, int duration, HRESULT endStatus = E_FAIL) {
  CMemoryRecordSource source(std::move(records), endStatus);
  return BuildSensorTrack(source, duration);
}

constexpr double kLat = 37.0 + 33.5 / 60.0;
constexpr double kLon = 127.0 + 1.25 / 60.0;

TEST(SensorTrackBuilder, StoresAFixWithItsSpeed) {
  // 2500 ms falls into second 2, and a duration of 5 gives six rows, 0 to 5. 10 knots are 18.52
  // km/h, cut to 18.
  const SensorTrack track = Build({{Rmc("3733.5", "N", "12701.25", "E", "10.0"), 2500}}, 5);
  ASSERT_TRUE(track.HasTables());
  ASSERT_EQ(track.speeds.size(), 6u);
  const SensorSample sample = track.SampleAt(2);
  EXPECT_NEAR(sample.position.latitude, kLat, 1e-12);
  EXPECT_NEAR(sample.position.longitude, kLon, 1e-12);
  EXPECT_EQ(sample.speed, 18);
  EXPECT_EQ(sample.fixTime.ToIso8601(), "2020-01-01T12:00:00Z");
  EXPECT_EQ(track.maximumSpeed, 18);
  EXPECT_EQ(track.averageSpeed, 18);
  EXPECT_TRUE(track.hasPositions);
  EXPECT_EQ(track.SampleAt(1).position.latitude, 0.0);
}

TEST(SensorTrackBuilder, MeasuresBetweenSignedPositions) {
  const SensorTrack track =
      Build({{Rmc("3733.5", "S", "12701.25", "W", "10.0"), 0}, {Rmc("3733.55", "S", "12701.3", "W", "10.0"), 1000}}, 3);
  EXPECT_NEAR(track.SampleAt(0).position.latitude, -kLat, 1e-12);
  EXPECT_NEAR(track.SampleAt(0).position.longitude, -kLon, 1e-12);
  const double expected = FixDistance(-kLat, -kLon, -(37.0 + 33.55 / 60.0), -(127.0 + 1.3 / 60.0));
  // The leg is roughly 118 m: long enough that the comparison below cannot pass with two zeros,
  // and under the 139 m a car may cover in one second.
  EXPECT_GT(expected, 100.0);
  EXPECT_DOUBLE_EQ(track.distance, expected);
}

TEST(SensorTrackBuilder, DistanceSkipsEmptyAndRepeatedFixes) {
  // Seconds 0 and 3 lie only about 92 m apart, so the missing leg between them shows that (0, 0)
  // cuts the chain. The V fix does not cut it: the leg from second 3 to second 5 is measured
  // across it.
  const SensorTrack track = Build({{Rmc("3733.5", "N", "12701.25", "E", "1"), 0},
                                   {Rmc("3733.5", "N", "12701.25", "E", "1"), 1000},   // same spot: nothing
                                   {Rmc("0", "N", "0", "E", "1"), 2000},               // (0, 0): nothing
                                   {Rmc("3733.55", "N", "12701.25", "E", "1"), 3000},  // starts afresh
                                   {Rmc("3733.5", "N", "12701.25", "E", "1", "V"), 4000},
                                   {Rmc("3733.6", "N", "12701.25", "E", "1"), 5000}},
                                  10);
  const double leg = FixDistance(37.0 + 33.55 / 60.0, kLon, 37.0 + 33.6 / 60.0, kLon);
  EXPECT_DOUBLE_EQ(track.distance, leg);
  EXPECT_EQ(track.SampleAt(4).position.latitude, 0.0) << "status V changes nothing";
}

struct LegCase {
  const char* name;
  std::vector<std::pair<std::string, int>> fixes;            // latitude field (N, at 127 E) and second
  // The degrees are taken as 37 and only the minutes are read from these fields, so both ends must
  // start with 37.
  std::vector<std::pair<std::string, std::string>> counted;  // legs expected in the distance
};

// GoogleTest finds this by argument-dependent lookup for its messages; without it the struct would
// be printed as raw bytes.
void PrintTo(const LegCase& c, std::ostream* out) { *out << c.name; }

class JumpTest : public testing::TestWithParam<LegCase> {};

// A leg counts only when a car at kMaxPlausibleSpeedKmh (139 m/s) could have driven it in the
// seconds between the two fixes; the fix after a jump still starts the next leg.
TEST_P(JumpTest, CountsOnlyLegsACarCouldDrive) {
  std::vector<MemoryRecord> records;
  for (const auto& [latitude, second] : GetParam().fixes) {
    records.push_back({Rmc(latitude, "N", "12700.0", "E", "1"), static_cast<std::uint32_t>(second * 1000)});
  }
  const SensorTrack track = Build(records, 20);
  double expected = 0.0;
  // In the glitch case the way out to 3800.00 and the way back are both jumps, so only 3700.01 to
  // 3700.02 is left. Two fixes 130 m apart in the same second still count: a gap of zero seconds
  // does not mean an allowance of zero metres.
  for (const auto& [from, to] : GetParam().counted) {
    expected +=
        FixDistance(37.0 + std::stod(from.substr(2)) / 60.0, 127.0, 37.0 + std::stod(to.substr(2)) / 60.0, 127.0);
  }
  EXPECT_NEAR(track.distance, expected, 1e-6);
  // This holds even where no leg counts: a jump costs the distance, not the fixes.
  EXPECT_TRUE(track.hasPositions);
}

// One minute of latitude is 1849 m, 0.07' about 130 m, 0.08' about 148 m.
INSTANTIATE_TEST_SUITE_P(
    Table, JumpTest,
    testing::Values(LegCase{"130 m in a second", {{"3700.00", 0}, {"3700.07", 1}}, {{"3700.00", "3700.07"}}},
                    LegCase{"148 m in a second", {{"3700.00", 0}, {"3700.08", 1}}, {}},
                    LegCase{"148 m in two seconds", {{"3700.00", 0}, {"3700.08", 2}}, {{"3700.00", "3700.08"}}},
                    LegCase{"two fixes in one second", {{"3700.00", 3}, {"3700.07", 3}}, {{"3700.00", "3700.07"}}},
                    LegCase{"a glitch and back",
                            {{"3700.00", 0}, {"3800.00", 1}, {"3700.01", 2}, {"3700.02", 3}},
                            {{"3700.01", "3700.02"}}},
                    LegCase{"a minute in twenty seconds", {{"3700.0", 0}, {"3701.0", 20}}, {{"3700.0", "3701.0"}}}),
    test::NameBy([](const LegCase& c) { return c.name; }));

// The clip of a damaged camera: every fix the window, the report and the exports would show
// must be one a car can give, so ten seconds never add up to thousands of kilometres.
TEST(SensorTrackBuilder, ImpossibleFixesNeverReachTheTrack) {
  const std::vector<std::string> hostile = {
      Rmc("100000000000.0", "N", "12701.25", "E", "10.0"),          // 1e9 degrees
      Rmc("3733.5", "S", "18100.0", "W", "10.0"),                   // 181 degrees
      Rmc("3733.5", "N", "12701.25", "E", "1159588000.0"),          // beyond every integer km/h
      Rmc("3733.5", "N", "12701.25", "E", "271.0"),                 // 502 km/h
      Rmc("3733.5", "S", "12701.25", "W", "10.0"),                  // the other side of the globe, a second later
      "$GPRMC,120000,A,0100.0,N,00100.0,E,10.0,0.0,010120,,,A*00",  // checksum wrong
  };
  std::vector<MemoryRecord> records;
  for (std::uint32_t s = 0; s < 10; ++s) {
    records.push_back(
        {s % 2 ? hostile[(s / 2) % hostile.size()] : Rmc("3733.5", "N", "12701.25", "E", "10.0"), s * 1000});
  }
  const SensorTrack track = Build(records, 10);
  // Dividing by 3.6 turns km/h into m/s; ten seconds at 139 m/s allow about 1390 m.
  EXPECT_LE(track.distance, 10 * kMaxPlausibleSpeedKmh / 3.6);
  EXPECT_EQ(track.maximumSpeed, 18);
  for (int s = 0; s <= track.duration; ++s) {
    const PositionRow p = track.SampleAt(s).position;
    // Both signs of kLat pass because a fix in the southern hemisphere is possible by itself; only
    // the leg to it is a jump. Zero marks a row without a fix.
    EXPECT_TRUE(p.latitude == 0.0 || std::abs(std::abs(p.latitude) - kLat) < 1e-9) << s;
    EXPECT_LE(track.SpeedAt(s), kMaxPlausibleSpeedKmh) << s;
  }
}

TEST(SensorTrackBuilder, StatusVChangesNothing) {
  // 50 knots would be 92 km/h, so a maximum of 0 shows that the speed is dropped along with the
  // position.
  const SensorTrack track = Build({{Rmc("3733.5", "N", "12701.25", "E", "50", "V"), 0}}, 2);
  ASSERT_TRUE(track.HasTables());
  EXPECT_FALSE(track.hasPositions);
  EXPECT_EQ(track.maximumSpeed, 0);
  EXPECT_EQ(track.SpeedAt(0), 0);
}

TEST(SensorTrackBuilder, AverageCountsOnlyMovingSeconds) {
  // 0.0 knots is standing still; 11 and 22 km/h average to 16 (integer division).
  const SensorTrack track =
      Build({{SpeedRecord(11), 0}, {Rmc("3733.5", "N", "12701.25", "E", "0.0"), 1000}, {SpeedRecord(22), 5000}}, 9);
  // Seconds 1 and 2 are filled with 11 but stay out of the average; with them it would be 55 / 4 =
  // 13.
  EXPECT_EQ(track.averageSpeed, 16);
  EXPECT_EQ(track.maximumSpeed, 22);
}

TEST(SensorTrackBuilder, TextGLevelIsLimitedTo32) {
  // 3999 ms still belongs to second 3. The values are divided by 4 towards zero: -12 gives -3, 3
  // gives 0 and 256 gives 64. The level 3 + 0 + 64 = 67 is then cut to 32.
  const SensorTrack track = Build({{"x -012[fff4] y +003[0003] z +256[0100]", 3999}}, 4);
  const SensorSample sample = track.SampleAt(3);
  EXPECT_EQ(sample.g.second, 3);
  EXPECT_EQ(sample.g.x, -3);
  EXPECT_EQ(sample.g.y, 0);
  EXPECT_EQ(sample.g.z, 64);
  EXPECT_EQ(sample.gLevel, 32);
  EXPECT_FALSE(track.hasPositions);
}

struct ScalingCase {
  int peak;  // largest byte G level
  int peakLevel;
  int smallLevel;
};

class ByteGScalingTest : public testing::TestWithParam<ScalingCase> {};

// Both rows share one divisor, the peak / 30 in whole numbers. Row 1 has the level 5 + 0 + 4 = 9,
// so for peak 137 the divisor 4 gives 137 / 4 = 34 and 9 / 4 = 2.
TEST_P(ByteGScalingTest, DividesByPeakOverThirty) {
  const int peak = GetParam().peak;
  // The peak is spread over two axes because a signed byte ends at 127: 137 becomes 127 + 10.
  const SensorTrack track = Build({{ByteG(peak - 10, 10, 0), 0}, {ByteG(-5, 0, -4), 1000}}, 3);
  EXPECT_EQ(track.SampleAt(0).gLevel, GetParam().peakLevel);
  EXPECT_EQ(track.SampleAt(1).gLevel, GetParam().smallLevel);
  EXPECT_EQ(track.SampleAt(1).g.x, -5) << "values themselves are not scaled";
}

INSTANTIATE_TEST_SUITE_P(Table, ByteGScalingTest,
                         testing::Values(ScalingCase{90, 30, 3},  // divided by 3
                                         ScalingCase{59, 59, 9},  // 59 / 30 = 1: unchanged
                                         ScalingCase{60, 30, 4},  // divided by 2
                                         ScalingCase{137, 34, 2}),
                         test::NameBy([](const ScalingCase& c) {
                           return "peak " + std::to_string(c.peak);
                         }));  // divided by 4

struct GapCase {
  std::vector<int> speeds;  // km/h per second; -1 = no record
  std::vector<int> expected;
};

class SpeedGapTest : public testing::TestWithParam<GapCase> {};

// A filled row counts towards the next run. In 10, 10, 0, 20, 0, 0, 0 row 2 becomes 10, so rows 2
// and 3 are the run that lets 20 fill rows 4 and 5; row 6 would be a third fill and stays 0.
TEST_P(SpeedGapTest, FillsAtMostTwoSecondsAfterARunAboveFive) {
  std::vector<MemoryRecord> records;
  const auto& speeds = GetParam().speeds;
  for (std::size_t i = 0; i < speeds.size(); ++i) {
    // SpeedRecord adds 1e-6 knots because speeds are cut to whole km/h: 30 km/h printed as
    // 16.198704 knots would read back as 29.9999998 and give 29.
    records.push_back({speeds[i] < 0 ? "other" : SpeedRecord(speeds[i]), static_cast<std::uint32_t>(i * 1000)});
  }
  // The table reaches past the last record, so its end is not what stops the filling.
  const SensorTrack track = Build(records, static_cast<int>(speeds.size()) + 2);
  std::vector<int> actual;
  for (std::size_t i = 0; i < GetParam().expected.size(); ++i) actual.push_back(track.SpeedAt(static_cast<int>(i)));
  EXPECT_EQ(actual, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SpeedGapTest,
                         testing::Values(GapCase{{30, 40, 0, 0, 0}, {30, 40, 40, 40, 0}},
                                         GapCase{{40, 0, 0, 0}, {40, 40, 40, 0}},  // the first rows count as a run
                                         GapCase{{6, 5, 0, 0}, {6, 5, 0, 0}},      // 5 is not above 5
                                         GapCase{{3, 6, 0, 0}, {3, 6, 0, 0}},      // a run needs two seconds above 5
                                         GapCase{{10, 10, 0, 20, 0, 0, 0}, {10, 10, 10, 20, 20, 20, 0}},
                                         GapCase{{10, 10, -1, -1, -1},
                                                 {10, 10, 10, 10, 0}},  // other records move the last second on
                                         GapCase{{0, 0, 0}, {0, 0, 0}}),
                         test::NameBy([](const GapCase& c) { return test::JoinCase(c.speeds); }));

TEST(SensorTrackBuilder, GapFillingStopsAtTheLastRecord) {
  // The last record is at second 2, so rows 3 and beyond are left alone.
  const SensorTrack track = Build({{SpeedRecord(30), 0}, {SpeedRecord(40), 1000}, {"other", 2000}}, 6);
  EXPECT_EQ(track.SpeedAt(2), 40);
  EXPECT_EQ(track.SpeedAt(3), 0);
  // The filled second is left out: (30 + 40) / 2 = 35, while counting it would give 110 / 3 = 36.
  EXPECT_EQ(track.averageSpeed, 35);
}

// The length comes from the container's headers: a lie there must not size the tables.
TEST(SensorTrackBuilder, TablesStopAtTheLongestRecordingThereCanBe) {
  // With the largest int as the length, adding one for the row count would overflow unless the
  // length is limited first.
  const SensorTrack track = Build({{SpeedRecord(30), 1000}, {SpeedRecord(40), 2000000000u}}, 2147483647);
  EXPECT_EQ(track.duration, kMaxRecordingSeconds);
  EXPECT_EQ(track.speeds.size(), static_cast<std::size_t>(kMaxRecordingSeconds) + 1);
  EXPECT_EQ(track.maximumSpeed, 30);  // the record past the last row is ignored
}

TEST(SensorTrackBuilder, RecordsBeyondTheDurationAreIgnored) {
  const SensorTrack track = Build({{SpeedRecord(30), 0},
                                   {SpeedRecord(30), 1000},
                                   {SpeedRecord(100), 3000},  // second 3 > duration 2
                                   {ByteG(100, 100, 100), 0xFFFFFFFFu}},
                                  2);
  EXPECT_EQ(track.speeds.size(), 3u);
  EXPECT_EQ(track.maximumSpeed, 30);
  EXPECT_EQ(track.averageSpeed, 30);
  // 0xFFFFFFFF ms is second 4294967. Read as a signed number it would be -1, and -1 / 1000 is 0,
  // which would put the G values into this row.
  EXPECT_EQ(track.SampleAt(0).gLevel, 0);
  // The last second stays 1, so second 2 is not filled from the ignored records.
  EXPECT_EQ(track.SpeedAt(2), 0);
}

TEST(SensorTrackBuilder, ShortRecordingBuildsNoTablesAndReadsNothing) {
  for (int duration : {0, -1}) {
    CMemoryRecordSource source({{SpeedRecord(30), 0}});
    const SensorTrack track = BuildSensorTrack(source, duration);
    EXPECT_FALSE(track.HasTables());
    EXPECT_EQ(source.calls(), 0);
    EXPECT_EQ(track.SpeedAt(0), 0);
    EXPECT_EQ(track.SampleAt(0).position.latitude, 0.0);
  }
}

TEST(SensorTrackBuilder, EmptyRecordingHasZeroRowsAndNoPositions) {
  const SensorTrack track = Build({}, 3);
  ASSERT_TRUE(track.HasTables());
  EXPECT_FALSE(track.hasPositions);
  EXPECT_EQ(track.distance, 0.0);
  // No second is moving, so the average must be 0 without dividing by a count of zero.
  EXPECT_EQ(track.averageSpeed, 0);
  EXPECT_EQ(track.maximumSpeed, 0);
}

TEST(SensorTrackBuilder, ReadsUntilEitherEndStatus) {
  for (HRESULT end : {E_FAIL, kEndOfFileStatus}) {
    CMemoryRecordSource source(
        {{SpeedRecord(30), 0}, {SpeedRecord(40), 1000, E_POINTER}, {SpeedRecord(50), 2000, S_FALSE}}, end);
    const SensorTrack track = BuildSensorTrack(source, 5);
    // Failure results other than the two end codes still deliver a record.
    EXPECT_EQ(track.maximumSpeed, 50);
    // Three records and the call that returns the end status make four; stopping at E_POINTER
    // would end after two.
    EXPECT_EQ(source.calls(), 4);
  }
}

TEST(SensorTrackBuilder, RecordsFillingTheWholeBufferStayInBounds) {
  std::string textG = "x -012[fff4] y +003[0003] z +256[0100]";
  // The nines follow the closing bracket directly, so no blank or zero byte marks the end of the
  // last value.
  textG.resize(IStreamParseControl::kRecordBufferSize + 100, '9');
  std::string gps = Rmc("3733.5", "N", "12701.25", "E", "10.0");  // trailing blanks after the checksum
  gps.resize(IStreamParseControl::kRecordBufferSize + 100, ' ');
  const SensorTrack track = Build({{textG, 0}, {gps, 1000}}, 2);
  EXPECT_EQ(track.SampleAt(0).gLevel, 32);
  EXPECT_EQ(track.SpeedAt(1), 18);
}

TEST(SensorTrackBuilder, HasPositionsFromEitherCoordinate) {
  // A fix on the equator has latitude 0, so the longitude must count as well: 00030.0 is 30
  // minutes, or 0.5 degrees.
  const SensorTrack track = Build({{Rmc("0", "N", "00030.0", "E", "1"), 0}}, 1);
  EXPECT_TRUE(track.hasPositions);
  EXPECT_DOUBLE_EQ(track.SampleAt(0).position.longitude, 0.5);
}

// A fix of a camera that takes several a second: its sentence after the tag, timed to the
// hundredth of a second.
std::string Fine(const std::string& time, const std::string& lat, const std::string& knots = "10.0",
                 const std::string& status = "A") {
  return std::string(kFineFixTag) + test::WithNmeaChecksum("$GPRMC," + time + "," + status + "," + lat +
                                                           ",N,12701.25,E," + knots + ",0.0,010120,,,A");
}

TEST(SensorTrackBuilder, FineFixesKeepEveryFixBesideTheRowsOfEachSecondsFirst) {
  const std::vector<MemoryRecord> plain = {{Rmc("3733.5", "N", "12701.25", "E", "10.0"), 0},
                                           {"x -012[fff4] y +003[0003] z +256[0100]", 500},
                                           {Rmc("3733.6", "N", "12701.25", "E", "10.0"), 1000}};
  std::vector<MemoryRecord> records = {plain[0],
                                       {Fine("120000.00", "3733.5"), 0},
                                       {Fine("120000.25", "3733.52", "10.5"), 250},
                                       plain[1],
                                       {Fine("120000.75", "3733.58"), 750},
                                       plain[2],
                                       {Fine("120001.00", "3733.6"), 1000}};
  const SensorTrack fine = Build(records, 3);
  const SensorTrack rows = Build(plain, 3);
  // Every table and total is what the plain records alone give.
  EXPECT_EQ(fine.distance, rows.distance);
  EXPECT_EQ(fine.maximumSpeed, rows.maximumSpeed);
  for (int s = 0; s <= 3; ++s) {
    EXPECT_EQ(fine.SampleAt(s).position.latitude, rows.SampleAt(s).position.latitude) << s;
    EXPECT_EQ(fine.SampleAt(s).speed, rows.SampleAt(s).speed) << s;
    EXPECT_EQ(fine.SampleAt(s).g.z, rows.SampleAt(s).g.z) << s;
  }
  EXPECT_TRUE(rows.fineFixes.empty());  // one fix a second: nothing beside the rows

  ASSERT_EQ(fine.fineFixes.size(), 4u);
  const std::vector<std::uint32_t> times = {0, 250, 750, 1000};
  const std::vector<double> minutes = {33.5, 33.52, 33.58, 33.6};
  for (std::size_t i = 0; i < times.size(); ++i) {
    SCOPED_TRACE(i);
    const FineFix& f = fine.fineFixes[i];
    EXPECT_EQ(f.timeMs, times[i]);
    EXPECT_NEAR(f.latitude, 37.0 + minutes[i] / 60.0, 1e-9);
    EXPECT_NEAR(f.longitude, kLon, 1e-9);
    EXPECT_EQ(f.time.millisecond, times[i] % 1000);
    EXPECT_TRUE(f.time.hasMillisecond);
  }
  EXPECT_NEAR(fine.fineFixes[1].speed, 10.5 * 1.852, 1e-9);  // not cut to whole km/h
  EXPECT_EQ(fine.fineFixes[1].time.ToIso8601(), "2020-01-01T12:00:00.250Z");
}

TEST(SensorTrackBuilder, FineFixesKeepEveryDigitOfThePosition) {
  const SensorTrack track =
      Build({{Rmc("3733.512345", "S", "12701.25", "E", "10.0"), 0},
             {std::string(kFineFixTag) + Rmc("3733.512345", "S", "12701.987654", "W", "10.0"), 0}},
            1);
  EXPECT_NEAR(track.SampleAt(0).position.latitude, -(37.0 + 33.5123 / 60.0), 1e-12);  // the row as always
  ASSERT_EQ(track.fineFixes.size(), 1u);
  EXPECT_NEAR(track.fineFixes[0].latitude, -(37.0 + 33.512345 / 60.0), 1e-12);
  EXPECT_NEAR(track.fineFixes[0].longitude, -(127.0 + 1.987654 / 60.0), 1e-12);
}

TEST(SensorTrackBuilder, FineFixesFollowTheRulesOfFixes) {
  const SensorTrack track = Build({{Fine("120000.00", "3733.5"), 0},
                                   {Fine("120000.10", "3733.5", "10.0", "V"), 100},         // void
                                   {Fine("120000.20", "3733.5", "300.0"), 200},             // 555 km/h
                                   {Fine("120000.30", "9133.5"), 300},                      // off the globe
                                   {Fine("120000.40", "3733.5").replace(16, 1, "9"), 400},  // checksum broken
                                   {Fine("120003.00", "3733.5"), 3000},                     // beyond the duration
                                   {Fine("120001.00", "3733.5"), 1000}},                    // out of order
                                  2);
  ASSERT_EQ(track.fineFixes.size(), 2u);
  EXPECT_EQ(track.fineFixes[0].timeMs, 0u);
  EXPECT_EQ(track.fineFixes[1].timeMs, 1000u);
  EXPECT_FALSE(track.hasPositions);  // fine fixes alone are no rows
}

TEST(SensorTrackBuilder, FineFixesAreBoundedByTheRecordingsLength) {
  std::vector<MemoryRecord> records;
  for (std::uint32_t i = 0; i < 5000; ++i) records.push_back({Fine("120000.00", "3733.5"), i % 2000});
  EXPECT_EQ(Build(std::move(records), 1).fineFixes.size(), 100u);  // 50 a second of two rows
}

TEST(SensorTrack, MapFollowsOnlyFixesWithBothCoordinates) {
  const SensorTrack track =
      Build({{Rmc("3733.5", "N", "12701.25", "E", "1"), 0}, {Rmc("0", "N", "00030.0", "E", "1"), 1000}}, 2);
  const auto position = track.MapPositionAt(0);
  ASSERT_TRUE(position);
  EXPECT_NEAR(position->latitude, kLat, 1e-12);
  // Such a fix is enough to set hasPositions, but the map does not follow it.
  EXPECT_FALSE(track.MapPositionAt(1)) << "latitude 0";
  EXPECT_FALSE(track.MapPositionAt(2)) << "no fix";
  EXPECT_FALSE(track.MapPositionAt(3)) << "beyond the duration";
}

// Each table is looked up by its own size: positions and G values are empty here although the
// duration stands for three rows.
TEST(SensorTrack, HandMadeTrackWithSomeTablesReadsZeroForTheOthers) {
  SensorTrack track;
  track.duration = 2;
  track.speeds = {0, 50, 0};
  EXPECT_EQ(track.SampleAt(1).speed, 50);
  EXPECT_EQ(track.SampleAt(1).gLevel, 0);
  EXPECT_FALSE(track.MapPositionAt(1));
}

TEST(SensorTrack, SampleLookupOutsideTheTableIsEmpty) {
  const SensorTrack track = Build({{SpeedRecord(30), 0}}, 1);
  EXPECT_EQ(track.SpeedAt(0), 30);
  EXPECT_EQ(track.SpeedAt(-1), 0);
  EXPECT_EQ(track.SpeedAt(2), 0);
  EXPECT_EQ(track.SampleAt(2).position.latitude, 0.0);
}

}  // namespace
}  // namespace vizo
