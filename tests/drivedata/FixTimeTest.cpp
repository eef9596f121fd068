/*
 * Checks that the time and date fields of an NMEA sentence combine into one UTC text in ISO 8601
 * form. Each table row passes through FromNmea and then ToIso8601, and a malformed or impossible
 * value in either field empties the whole result.
 */
#include "drivedata/FixTime.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

namespace vizo {
namespace {

struct FixTimeCase {
  // Reads as hhmmss with an optional fraction, which is written with three digits: .5 becomes .500
  // and .12345 becomes .123. A point with no digits after it is invalid.
  const char* time;
  // Reads as ddmmyy, where year 98 means 1998 and 24 means 2024.
  const char* date;
  const char* iso;  // "" when invalid
};

class FixTimeTest : public testing::TestWithParam<FixTimeCase> {};

TEST_P(FixTimeTest, ReadsNmeaTimeAndDate) {
  // An invalid time prints as empty text, so this one comparison covers both validity and value.
  EXPECT_EQ(FixTime::FromNmea(GetParam().time, GetParam().date).ToIso8601(), GetParam().iso)
      << GetParam().time << " " << GetParam().date;
}

// Second 60 is accepted as a leap second, while minute 60 and hour 24 are refused.
INSTANTIATE_TEST_SUITE_P(Table, FixTimeTest,
                         testing::Values(FixTimeCase{"094737", "200818", "2018-08-20T09:47:37Z"},
                                         FixTimeCase{"135651.997", "051209", "2009-12-05T13:56:51.997Z"},
                                         FixTimeCase{"135651.5", "051209", "2009-12-05T13:56:51.500Z"},
                                         FixTimeCase{"135651.12345", "051209", "2009-12-05T13:56:51.123Z"},
                                         FixTimeCase{"235960", "311298", "1998-12-31T23:59:60Z"},
                                         FixTimeCase{"000000", "290224", "2024-02-29T00:00:00Z"},
                                         FixTimeCase{"000000", "290223", ""},  // not a leap year
                                         FixTimeCase{"000000", "310424", ""}, FixTimeCase{"240000", "010120", ""},
                                         FixTimeCase{"126000", "010120", ""}, FixTimeCase{"120000", "001320", ""},
                                         FixTimeCase{"120000", "011320", ""}, FixTimeCase{"12000", "010120", ""},
                                         FixTimeCase{"120000.", "010120", ""}, FixTimeCase{"120000x", "010120", ""},
                                         FixTimeCase{"12a000", "010120", ""}, FixTimeCase{"120000", "0101200", ""},
                                         FixTimeCase{"120000", "", ""}, FixTimeCase{"", "010120", ""}),
                         test::NameBy([](const FixTimeCase& c) { return std::string(c.time) + " " + c.date; }));

}  // namespace
}  // namespace vizo
