#include "drivedata/SensorRecord.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "support/CaseName.h"

namespace vizo {
namespace {

using namespace std::string_literals;

struct KindCase {
  std::string record;
  SensorRecordKind kind;
};

class ClassifyTest : public testing::TestWithParam<KindCase> {};

TEST_P(ClassifyTest, DecidesInOrder) { EXPECT_EQ(ClassifySensorRecord(GetParam().record), GetParam().kind); }

INSTANTIATE_TEST_SUITE_P(
    Table, ClassifyTest,
    testing::Values(KindCase{"$GPRMC,1,A", SensorRecordKind::kGps},
                    KindCase{"noise $GPRMC,1,A", SensorRecordKind::kGps},  // anywhere in the text
                    KindCase{"x $GPRMC", SensorRecordKind::kGps},          // the sentence wins over x
                    KindCase{"x -012[fff4]", SensorRecordKind::kTextG},
                    KindCase{"X -012[fff4]", SensorRecordKind::kOther},
                    KindCase{"M\x01\x02\x03"s, SensorRecordKind::kByteG},
                    KindCase{"M\0$GPRMC"s, SensorRecordKind::kByteG},  // text ends at the zero byte
                    KindCase{"$GNRMC,1,A", SensorRecordKind::kOther}, KindCase{"$GPGGA,1", SensorRecordKind::kOther},
                    KindCase{"", SensorRecordKind::kOther}),
    test::NameBy([](const KindCase& c) { return c.record; }));

struct GpsCase {
  const char* name;
  std::string sentence;
  bool used;
  double latitude;
  double longitude;
  int speed;
};

void PrintTo(const GpsCase& c, std::ostream* out) { *out << c.sentence; }

class GpsRecordTest : public testing::TestWithParam<GpsCase> {};

TEST_P(GpsRecordTest, ReadsFieldsByRunTimeRules) {
  const GpsCase& c = GetParam();
  const auto fix = ParseGpsRecord(c.sentence);
  ASSERT_EQ(fix.has_value(), c.used) << c.name;
  if (!fix) return;
  EXPECT_NEAR(fix->latitude, c.latitude, 1e-9) << c.name;
  EXPECT_NEAR(fix->longitude, c.longitude, 1e-9) << c.name;
  EXPECT_EQ(fix->speed, c.speed) << c.name;
}

constexpr double kLat = 37.0 + 33.5 / 60.0;
constexpr double kLon = 127.0 + 1.25 / 60.0;

INSTANTIATE_TEST_SUITE_P(
    Table, GpsRecordTest,
    testing::Values(
        GpsCase{"north east", "$GPRMC,120000,A,3733.5,N,12701.25,E,10.0,0.0,010120,,,A*73", true, kLat, kLon, 18},
        GpsCase{"south west", "$GPRMC,120000,A,3733.5,S,12701.25,W,10.0,0.0,010120", true, -kLat, -kLon, 18},
        GpsCase{"status V", "$GPRMC,120000,V,3733.5,N,12701.25,E,10.0", false, 0, 0, 0},
        GpsCase{"status lower a", "$GPRMC,120000,a,3733.5,N,12701.25,E,10.0", false, 0, 0, 0},
        GpsCase{"status AA", "$GPRMC,120000,AA,3733.5,N,12701.25,E,10.0", false, 0, 0, 0},
        GpsCase{"padded fields", "  $GPRMC , 120000 , A , 3733.5 , N , 12701.25 , E , 10.0  \r\n", true, kLat, kLon,
                18},
        // An empty time field moves every later field forward: "A" becomes field 1.
        GpsCase{"empty field shifts", "$GPRMC,,A,3733.5,N,12701.25,E,10.0", false, 0, 0, 0},
        // Here an empty hemisphere lets the longitude take its place, and "E" is no longitude.
        GpsCase{"empty hemisphere", "$GPRMC,1,A,3733.5,,12701.25,E,10.0", false, 0, 0, 0},
        GpsCase{"sentence not in field 0", "junk,$GPRMC,1,A,3733.5,N,12701.25,E,10.0", false, 0, 0, 0},
        GpsCase{"other talker in field 0", "$GPRMCX,1,A,3733.5,N,12701.25,E,10.0", true, kLat, kLon, 18},
        GpsCase{"speed 0.0", "$GPRMC,1,A,3733.5,N,12701.25,E,0.0", true, kLat, kLon, 0},
        GpsCase{"speed blank", "$GPRMC,1,A,3733.5,N,12701.25,E, ,9", true, kLat, kLon, 0},
        GpsCase{"speed truncated", "$GPRMC,1,A,3733.5,N,12701.25,E,5.6", true, kLat, kLon, 10},  // 10.37
        GpsCase{"cut short", "$GPRMC,1,A,3733.5", true, kLat, 0.0, 0},
        GpsCase{"nothing after status", "$GPRMC,1,A", true, 0.0, 0.0, 0},
        // A field that is not wholly a plain number makes no fix, rather than lending its
        // first digits.
        GpsCase{"speed text", "$GPRMC,1,A,3733.5,N,12701.25,E,fast", false, 0, 0, 0},
        GpsCase{"speed with exponent", "$GPRMC,1,A,3733.5,N,12701.25,E,1e1", false, 0, 0, 0},
        GpsCase{"speed huge", "$GPRMC,1,A,3733.5,N,12701.25,E,1159588000.0", false, 0, 0, 0},
        GpsCase{"non-numeric position", "$GPRMC,1,A,abc,N,-,E,1", false, 0, 0, 0},
        GpsCase{"damaged bytes in the latitude",
                "$GPRMC,1,A,37\xff\xfe"
                "30.0000,N,12701.25,E,1",
                false, 0, 0, 0},
        GpsCase{"latitude with a sign", "$GPRMC,1,A,-3733.5,N,12701.25,E,1", false, 0, 0, 0},
        GpsCase{"two decimal points", "$GPRMC,1,A,3733.5.1,N,12701.25,E,1", false, 0, 0, 0},
        GpsCase{"sixty minutes", "$GPRMC,1,A,3760.0,N,12701.25,E,1", false, 0, 0, 0},
        // Fixes no receiver can give: off the globe, or faster than any car.
        GpsCase{"latitude 1e9 degrees", "$GPRMC,1,A,100000000000.0,N,12701.25,E,1", false, 0, 0, 0},
        GpsCase{"latitude 91 degrees", "$GPRMC,1,A,9100.0,N,12701.25,E,1", false, 0, 0, 0},
        GpsCase{"longitude 181 degrees", "$GPRMC,1,A,3733.5,S,18100.0,W,1", false, 0, 0, 0},
        GpsCase{"the poles and the date line", "$GPRMC,1,A,9000.0,S,18000.0,W,1", true, -90.0, -180.0, 1},
        GpsCase{"498 km/h", "$GPRMC,1,A,3733.5,N,12701.25,E,269.0", true, kLat, kLon, 498},
        GpsCase{"502 km/h", "$GPRMC,1,A,3733.5,N,12701.25,E,271.0", false, 0, 0, 0},
        GpsCase{"zero south", "$GPRMC,1,A,0000.0000,S,00000.0000,W,0", true, 0.0, 0.0, 0},
        // Decimal fields whose binary value falls just short of the ten-thousandth they mean.
        GpsCase{"exact decimal", "$GPRMC,1,A,5251.0034,N,00518.8068,E,6.3", true, 52.0 + 51.0034 / 60.0,
                5.0 + 18.8068 / 60.0, 11},
        GpsCase{"digits beyond 1e-4", "$GPRMC,1,A,3733.50009,N,12701.25009,E,1", true, kLat, kLon, 1},
        // The checksum is checked when the sentence has one, and never read as part of a field.
        GpsCase{"checksum holds", "$GPRMC,1,A,3733.5,N,12701.25,E,10.0*00", true, kLat, kLon, 18},
        GpsCase{"checksum in lower case", "noise $GPRMC,120002,A,3733.5,S,12701.25,W,0.0,0.0,,,,A*4d", true, -kLat,
                -kLon, 0},
        GpsCase{"checksum wrong", "$GPRMC,1,A,3733.5,N,12701.25,E,10.0*7F", false, 0, 0, 0},
        GpsCase{"sentence changed", "$GPRMC,1,A,3733.5,N,12701.25,E,11.0*00", false, 0, 0, 0},
        GpsCase{"checksum not hex", "$GPRMC,1,A,3733.5,N,12701.25,E,10.0*0G", false, 0, 0, 0},
        GpsCase{"checksum cut", "$GPRMC,1,A,3733.5,N,12701.25,E,10.0*0", false, 0, 0, 0},
        GpsCase{"text after checksum", "$GPRMC,1,A,3733.5,N,12701.25,E,10.0*00,A", false, 0, 0, 0}),
    [](const testing::TestParamInfo<GpsCase>& info) {
      std::string name = info.param.name;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(GpsRecord, TakesTimeAndDateFromTheirNmeaPositions) {
  // The empty magnetic fields and an empty course do not shift the date.
  const auto fix = ParseGpsRecord("$GPRMC,135651.997,A,5543.0328,N,03724.7198,E,0.5,,051209,,,A*43");
  ASSERT_TRUE(fix);
  EXPECT_EQ(fix->time.ToIso8601(), "2009-12-05T13:56:51.997Z");
  for (const char* sentence :
       {"$GPRMC,bad,A,3733.5,N,12701.25,E,1,1,051209", "$GPRMC,120000,A,3733.5,N,12701.25,E,1,1"}) {
    const auto untimed = ParseGpsRecord(sentence);
    ASSERT_TRUE(untimed) << sentence;
    EXPECT_FALSE(untimed->time.IsValid()) << sentence;
  }
}

TEST(GpsRecord, StopsAtTheFirstZeroByte) {
  const auto fix = ParseGpsRecord("$GPRMC,1,A,3733.5,N\0,12701.25,E,10.0"s);
  ASSERT_TRUE(fix);
  EXPECT_DOUBLE_EQ(fix->longitude, 0.0);
}

struct TextGCase {
  std::string line;
  int x, y, z;
};

class TextGTest : public testing::TestWithParam<TextGCase> {};

TEST_P(TextGTest, ScansLikeTheRunTime) {
  const GValues g = ParseTextGRecord(GetParam().line);
  EXPECT_EQ(g.x, GetParam().x) << GetParam().line;
  EXPECT_EQ(g.y, GetParam().y) << GetParam().line;
  EXPECT_EQ(g.z, GetParam().z) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextGTest,
    testing::Values(TextGCase{"x -012[fff4] y +003[0003] z +256[0100]", -3, 0, 64},
                    TextGCase{"x+999[0000] y-999[0000] z 0999[0000]", 249, -249, 249},
                    // The blank directives take any run of white space, or none.
                    TextGCase{"x\t\n-012[fff4]y+003[0003]      z+256[0100]", -3, 0, 64},
                    // The blank directive eats both blanks, so %1c takes the digit '1' as the sign.
                    TextGCase{"x  12[fff4] y - 16[0003] z +256[0100]", 0, -4, 64},
                    // The magnitude is three characters at most; the fourth breaks the scan.
                    TextGCase{"x -0123[fff4] y +003[0003] z +256[0100]", -3, 0, 0},
                    // A sign of the magnitude itself counts in the width and combines with the sign
                    // character.
                    TextGCase{"x +-12[0000] y --12[0000] z +004[0000]", -3, 3, 1},
                    TextGCase{"x +-123[0000] y +004[0000] z +004[0000]", -3, 0, 0},
                    TextGCase{"x -012[fff4] y +003", -3, 0, 0},  // cut short
                    TextGCase{"x -012[zzzz] y +003[0003] z +256[0100]", -3, 0, 0},
                    TextGCase{"x -012[0xff] y +003[0003] z +256[0100]", -3, 0, 64}, TextGCase{"x", 0, 0, 0},
                    TextGCase{"x -abc", 0, 0, 0}),
    test::NameBy([](const TextGCase& c) { return c.line; }));

TEST(TextG, ReadsNoFurtherThanTheRecordWithoutItsZero) {
  // A record that fills the view entirely: the scan runs on a bounded copy.
  const std::string backing = "x -012[fff4] y +003[0003] z +256[0100]";
  const GValues g = ParseTextGRecord(std::string_view(backing).substr(0, 12));
  EXPECT_EQ(g.x, -3);
  EXPECT_EQ(g.y, 0);
}

TEST(ByteG, ReadsSignedBytesAndStopsAtTheRecordEnd) {
  const GValues g = ParseByteGRecord("M\x05\xFB\x80\x01\x02\x03"s);
  EXPECT_EQ(g.x, 5);
  EXPECT_EQ(g.y, -5);
  EXPECT_EQ(g.z, -128);
  EXPECT_EQ(g.Level(), 138);
  const GValues cut = ParseByteGRecord("M\x7F"s);
  EXPECT_EQ(cut.x, 127);
  EXPECT_EQ(cut.y, 0);
  EXPECT_EQ(cut.z, 0);
}

}  // namespace
}  // namespace vizo
