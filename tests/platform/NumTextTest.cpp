/*
 * Pins down how numbers are read from text and written to it. Reading takes the longest number at
 * the start and gives 0 where there is none; writing pads with zeros to a least width and keeps to
 * a decimal point whatever the C locale says. The last test counts the characters of UTF-8 text.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "platform/NumText.h"
#include "support/CaseName.h"

namespace vizo {
namespace {

struct WToFCase {
  const char* text;
  double expected;
};

class WToFTest : public testing::TestWithParam<WToFCase> {};

TEST_P(WToFTest, ReadsLongestLeadingNumber) {
  EXPECT_DOUBLE_EQ(WToF(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WToFTest,
    testing::Values(WToFCase{"130101120000", 130101120000.0}, WToFCase{"20130101120000F", 20130101120000.0},
                    WToFCase{"  -12.5xyz", -12.5}, WToFCase{"+7", 7.0}, WToFCase{".5", 0.5}, WToFCase{"5.", 5.0},
                    WToFCase{"1e3", 1000.0}, WToFCase{"1e", 1.0},  // exponent without digits is not part of it
                    WToFCase{"2E+2x", 200.0}, WToFCase{"20130101120000E", 20130101120000.0}, WToFCase{"abc", 0.0},
                    WToFCase{"", 0.0}, WToFCase{"-", 0.0}, WToFCase{".", 0.0}, WToFCase{"0000000012", 12.0}),
    test::NameBy([](const WToFCase& c) { return c.text; }));

TEST(WToF, OverflowGivesInfinityAndUnderflowZero) {
  EXPECT_TRUE(std::isinf(WToF("1e999")));
  EXPECT_EQ(WToF("1e-999"), 0.0);
}

TEST(WToI, SignsSpacesAndSaturation) {
  EXPECT_EQ(WToI(" 42abc"), 42);
  EXPECT_EQ(WToI("-17"), -17);
  EXPECT_EQ(WToI("x1"), 0);
  EXPECT_EQ(WToI("99999999999"), 2147483647);
  // The smallest int is written as a subtraction because 2147483648 does not fit an int before the
  // minus sign is applied.
  EXPECT_EQ(WToI("-99999999999"), -2147483647 - 1);
}

TEST(FormatFixed, MatchesPrintfAndIgnoresLocale) {
  // A locale with a decimal comma must not leak into what we write.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  // The third argument is a least width, not a limit: 42 gains ten zeros, while the 14 digits of
  // 20130101120000 are all kept.
  EXPECT_EQ(FormatFixed(130101120000.0, 0, 12), "130101120000");
  EXPECT_EQ(FormatFixed(42.0, 0, 12), "000000000042");
  EXPECT_EQ(FormatFixed(20130101120000.0, 0, 12), "20130101120000");
  EXPECT_EQ(FormatFixed(37.50169, 6), "37.501690");
  // The sign and the point count towards the width of 8, so only two zeros are added.
  EXPECT_EQ(FormatFixed(-1.5, 3, 8), "-001.500");
  EXPECT_EQ(FormatFixed(0.0, 0, 12), "000000000000");
  std::setlocale(LC_NUMERIC, "C");
}

TEST(FormatInt, PadsLikePrintf) {
  EXPECT_EQ(FormatInt(5, 3), "005");
  EXPECT_EQ(FormatInt(1200, 3), "1200");
  EXPECT_EQ(FormatInt(-5, 3), "-05");
}

TEST(CodePointCount, CountsCharactersNotBytes) {
  EXPECT_EQ(CodePointCount("abc"), 3u);
  EXPECT_EQ(CodePointCount("\xEB\xB8\x94\xEB\x9E\x99"), 2u);  // two Hangul syllables
  // A byte that is not valid UTF-8 still counts as one character.
  EXPECT_EQ(CodePointCount("\xFF"), 1u);
}

}  // namespace
}  // namespace vizo
