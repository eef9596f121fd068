#include <gtest/gtest.h>

#include "app/CardTimeOffset.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace vizo {
namespace {

TEST(CardTimeOffset, ParsesSecondsAndClockForms) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"0", 0},         {"90", 90},         {"-90", -90},   {"+2:00", 7200}, {"-0:30", -1800}, {"+1:02:03", 3723},
      {"24:00", 86400}, {"24:00:01", {}},   {"-86401", {}}, {"1:60", {}},    {"1:5", {}},      {"", {}},
      {"+", {}},        {"1:00:00:00", {}}, {"two", {}},    {"1.5", {}},     {"1:00:", {}},
  };
  for (const auto& [text, seconds] : cases) EXPECT_EQ(ParseTimeOffset(text), seconds) << text;
  EXPECT_EQ(FormatTimeOffset(-1800), "-0:30:00");
  EXPECT_EQ(FormatTimeOffset(3723), "+1:02:03");
  EXPECT_EQ(ParseTimeOffset(FormatTimeOffset(-86400)), -86400);
}

// The window's field is in hours: a bare number is hours, not seconds as on the command line.
TEST(CardTimeOffset, ParsesTheWindowsFieldInHours) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"2", 7200},        {"+2", 7200},     {"-1", -3600},      {" -0:30 ", -1800}, {"−1:30", -5400},  // U+2212
      {"+1:02:03", 3723}, {"24", 86400},    {"-24:00", -86400}, {"0", 0},           {"25", {}},
      {"90", {}},         {"24:00:01", {}}, {"1:60", {}},       {"", {}},           {"  ", {}},
      {"two", {}},        {"1.5", {}},      {"+-1", {}},        {"1 :30", {}},      {"−", {}},
  };
  for (const auto& [text, seconds] : cases) EXPECT_EQ(ParseTimeOffsetField(text), seconds) << text;
}

TEST(CardTimeOffset, KeptPerCardUnderAHashedKey) {
  test::TempDir dir;
  const auto file = dir.path() / "vizoviewer.ini";
  const std::string card = "/media/user/VIOFO card/";
  EXPECT_EQ(LoadCardTimeOffset(file, card), 0);
  ASSERT_TRUE(SaveCardTimeOffset(file, card, -3600));
  ASSERT_TRUE(SaveCardTimeOffset(file, "/media/user/other/", 120));
  EXPECT_EQ(LoadCardTimeOffset(file, card), -3600);
  EXPECT_EQ(LoadCardTimeOffset(file, "/media/user/other/"), 120);
  EXPECT_EQ(LoadCardTimeOffset(file, "/media/user/third/"), 0);
  EXPECT_FALSE(SaveCardTimeOffset(file, card, 86401));
  EXPECT_EQ(LoadCardTimeOffset(file, card), -3600);
  const std::string text = test::ReadBytes(file);
  EXPECT_EQ(text.find("VIOFO"), std::string::npos) << text;  // the folder's name never goes in
  EXPECT_NE(text.find(CardTimeOffsetKey(card) + "=-3600"), std::string::npos) << text;
  EXPECT_EQ(CardTimeOffsetKey(card).size(), 12u + 16u);
  EXPECT_NE(CardTimeOffsetKey(card), CardTimeOffsetKey("/media/user/other/"));
  // A damaged value reads as no offset.
  dir.WriteFile("vizoviewer.ini", "[SYSTEM]\n" + CardTimeOffsetKey(card) + "=soon\n");
  EXPECT_EQ(LoadCardTimeOffset(file, card), 0);
}

}  // namespace
}  // namespace vizo
