// The memo editor's rules: bytes in UTF-8, the title, the over-limit message, warning once.
#include "playback/MemoLimit.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

namespace vizo {
namespace {

// A text and its expected length in UTF-8 bytes, which differs from the number of letters outside
// plain Latin.
struct CountCase {
  const char* name;
  std::string text;
  int bytes;
};

class MemoByteCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(MemoByteCountTest, CountsBytesNotCharacters) { EXPECT_EQ(MemoByteCount(GetParam().text), GetParam().bytes); }

// Hangul syllables take three bytes, Cyrillic letters two and the emoji four, so seven Cyrillic
// letters count 14. The line break counts as one byte.
INSTANTIATE_TEST_SUITE_P(Cases, MemoByteCountTest,
                         testing::Values(CountCase{"Empty", "", 0}, CountCase{"Latin", "O'Neil", 6},
                                         CountCase{"Hangul", "메모", 6}, CountCase{"Cyrillic", "заметка", 14},
                                         CountCase{"Emoji", "🚗", 4}, CountCase{"NewLine", "a\nb", 3},
                                         CountCase{"HundredSyllables",
                                                   [] {
                                                     std::string s;
                                                     // One hundred syllables of three bytes land exactly
                                                     // on the limit of 300.
                                                     for (int i = 0; i < 100; ++i) s += "가";
                                                     return s;
                                                   }(),
                                                   300}),
                         test::NameBy([](const CountCase& c) { return c.name; }));

// The first argument picks the language: 0 is Korean, 1 English and 4 Russian. The title shows the
// real count even above the limit, as in 301 / 300.
TEST(MemoTextsTest, TitleAndOverLimitMessageByLanguage) {
  EXPECT_EQ(MemoTitle(1, 12), "Memo  (12 / 300)");
  EXPECT_EQ(MemoTitle(0, 301), "메모  (301 / 300)");
  EXPECT_EQ(MemoTitle(4, 0), "заметка  (0 / 300)");
  EXPECT_EQ(MemoOverLimitMessage(1), "300 character limited.");
  EXPECT_EQ(MemoOverLimitMessage(0), "300자 까지만 입력이 가능합니다.");
}

// Counts typed one after the other, and whether each one warns.
TEST(MemoLimitTest, WarnsOnceEachTimeTheTextGoesOver) {
  // One object takes all the steps, so their order matters: 302 and 350 stay quiet after the
  // warning at 301, and falling back to 300 arms it again.
  CMemoLimit limit;
  const struct {
    int count;
    bool warns;
  } steps[] = {{299, false}, {300, false}, {301, true},  {302, false}, {350, false},
               {300, false}, {301, true},  {299, false}, {303, true}};
  for (const auto& step : steps) EXPECT_EQ(limit.OnTextChanged(step.count), step.warns) << step.count;
}

TEST(MemoLimitTest, NoSecondWarningWhileOneShows) {
  CMemoLimit limit;
  limit.SetMessageShowing(true);
  EXPECT_FALSE(limit.OnTextChanged(320));
  // A count refused while a message shows must not be recorded as warned; otherwise 321, typed
  // after the message closes, would stay silent.
  EXPECT_FALSE(limit.Warned());
  limit.SetMessageShowing(false);
  EXPECT_TRUE(limit.OnTextChanged(321));
  EXPECT_TRUE(limit.Warned());
  EXPECT_TRUE(CMemoLimit::WithinLimit(300));
  EXPECT_FALSE(CMemoLimit::WithinLimit(301));
}

}  // namespace
}  // namespace vizo
