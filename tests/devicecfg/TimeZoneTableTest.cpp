/*
 * Checks the texts built from a whole-hour GMT offset: the zone line, the bare name, the signed
 * hours and the button caption. The language argument picks a column of names, and only columns 0,
 * 1 and 4 are expected to be filled.
 */
#include <gtest/gtest.h>

#include "devicecfg/TimeZoneTable.h"
#include "platform/NumText.h"

namespace vizo {
namespace {

TEST(TimeZoneTableTest, ZoneLines) {
  struct Case {
    int offset;
    int language;
    // Offsets 14 and -13 have no name, so the line ends at the bracket without a trailing blank.
    // Two digits are a minimum width: 100 gives +100:00.
    const char* line;
  } cases[] = {
      {9, 1, "[GMT +09:00] Asia / Seoul"},
      {WToI("09"), 1, "[GMT +09:00] Asia / Seoul"},
      {WToI("+9"), 0, "[GMT +09:00] Asia / Seoul"},
      {9, 4, "[GMT +09:00] Азия / Сеул"},
      {-12, 1, "[GMT -12:00] Pacific / Kwajalein"},
      {13, 4, "[GMT +13:00] Нукуалофа"},
      {0, 1, "[GMT +00:00] Europe / London"},
      {-1, 0, "[GMT -01:00] Atlantic/Azores"},
      {-1, 1, "[GMT -01:00] Atlantic / Azores"},
      {-5, 1, "[GMT -05:00] US / Eastern"},
      {8, 4, "[GMT +08:00] Азия / Тайбэй"},
      {12, 4, "[GMT +12:00] Тихий окен / Фиджи"},
      {14, 1, "[GMT +14:00]"},
      {-13, 1, "[GMT -13:00]"},
      {100, 1, "[GMT +100:00]"},
  };
  for (const Case& c : cases) EXPECT_EQ(ZoneLineText(c.offset, c.language), c.line) << c.offset << '/' << c.language;
}

TEST(TimeZoneTableTest, EveryOffsetHasANameInTheSelectedColumns) {
  for (int offset = kMinZoneOffset; offset <= kMaxZoneOffset; ++offset) {
    for (int language : {0, 1, 4}) EXPECT_FALSE(ZoneName(offset, language).empty()) << offset << '/' << language;
    // At -1 the columns differ in the blanks around the slash.
    if (offset != -1) {
      EXPECT_EQ(ZoneName(offset, 0), ZoneName(offset, 1)) << offset;
    }
  }
  // An unfilled or out-of-range column gives an empty name, not another column's.
  EXPECT_TRUE(ZoneName(0, 5).empty());
  EXPECT_TRUE(ZoneName(0, 9).empty());
  EXPECT_TRUE(ZoneName(0, -1).empty());
}

TEST(TimeZoneTableTest, OffsetTextAndButtonCaption) {
  EXPECT_EQ(ZoneOffsetText(9), "+09");
  EXPECT_EQ(ZoneOffsetText(-5), "-05");
  EXPECT_EQ(ZoneOffsetText(0), "+00");
  EXPECT_EQ(ZoneOffsetText(-12), "-12");
  EXPECT_EQ(ZoneButtonCaption(3, 1), "● [GMT +03:00] Europe / Moscow");
}

}  // namespace
}  // namespace vizo
