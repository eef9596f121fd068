#include "app/ClipRange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace vizo {
namespace {

TEST(DefaultClipSpan, TenBeforeToTwentyAfterWithinTheRecording) {
  struct Case {
    int current, duration;
    double from, to;
  } cases[] = {
      {60, 180, 50, 80},                    // the middle
      {4, 180, 0, 24},                      // no time before the start
      {170, 180, 160, 180}, {0, 0, 0, 20},  // a length not known: no end to keep to
      {5, 8, 0, 8},
  };
  for (const Case& c : cases) {
    const ClipSpan span = DefaultClipSpan(c.current, c.duration);
    EXPECT_EQ(span.from, c.from) << c.current << " of " << c.duration;
    EXPECT_EQ(span.to, c.to) << c.current << " of " << c.duration;
  }
}

TEST(ParseClipTime, SecondsMinutesAndHours) {
  const struct {
    const char* text;
    std::optional<double> seconds;
  } cases[] = {
      {"75", 75.0},      {"75.5", 75.5}, {"1:15", 75.0},  {" 1:15.5\t", 75.5}, {"0:01:15", 75.0},
      {"1:00:00", 3600}, {"0", 0.0},     {"", {}},        {"-3", {}},          {"1:60", {}},
      {"1.5:10", {}},    {"1::5", {}},   {"1:2:3:4", {}}, {"1e3", {}},         {"abc", {}},
      {"1:15\n", {}},    {".", {}},      {"3.", 3.0},     {"1:5", 65.0},       {"12:34:56.7", 45296.7},
  };
  for (const auto& c : cases) {
    const std::optional<double> parsed = ParseClipTime(c.text);
    ASSERT_EQ(parsed.has_value(), c.seconds.has_value()) << '"' << c.text << '"';
    if (parsed) {
      EXPECT_NEAR(*parsed, *c.seconds, 1e-9) << '"' << c.text << '"';
    }
  }
}

TEST(FormatClipTime, ReadBackAsTheSameTime) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{0, "0:00"}, {5, "0:05"}, {75.5, "1:15.5"}, {3599.96, "1:00:00"}, {3725, "1:02:05"}, {-2, "0:00"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FormatClipTime(c.seconds), c.text);
    EXPECT_NEAR(*ParseClipTime(FormatClipTime(c.seconds)), std::max(0.0, c.seconds), 0.05) << c.text;
  }
}

TEST(ClipFileName, WholeSecondsAroundTheRange) {
  EXPECT_EQ(ClipFileName("20240601_120000_IF", {5.0, 9.5}), "20240601_120000_IF_5-10.mp4");
  EXPECT_EQ(ClipFileName("rec", {0.4, 20.0}), "rec_0-20.mp4");
}

}  // namespace
}  // namespace vizo
