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
    bool goesOn;
    double from, to;
  } cases[] = {
      {60, 180, false, 50, 80},                                 // the middle
      {4, 180, false, 0, 24},                                   // no time before the start
      {170, 180, false, 160, 180}, {0, 0, false, 0, 20},        // a length not known: no end to keep to
      {5, 8, false, 0, 8},         {170, 180, true, 160, 190},  // a next recording of the trip: on into it
      {5, 8, true, 0, 25},         {60, 180, true, 50, 80},
  };
  for (const Case& c : cases) {
    const ClipSpan span = DefaultClipSpan(c.current, c.duration, c.goesOn);
    EXPECT_EQ(span.from, c.from) << c.current << " of " << c.duration << (c.goesOn ? " going on" : "");
    EXPECT_EQ(span.to, c.to) << c.current << " of " << c.duration << (c.goesOn ? " going on" : "");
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

// The next recording of a trip: same folder, kind, family and cameras, the next start after it.
TEST(NextRecordingOfTrip, TheSameCamerasNextStart) {
  const auto entry = [](std::string folder, std::int64_t start, std::int8_t kind = kKindNormal, std::string rear = {},
                        CameraFamily family = CameraFamily::Vizo) {
    RecEntry e;
    e.folderPrefix = std::move(folder);
    e.start = start;
    e.kind = kind;
    e.rearFile = std::move(rear);
    e.family = family;
    return e;
  };
  std::vector<RecEntry> table = {
      entry("DCIM/", 1000),                                          // 0
      entry("DCIM/", 1060),                                          // 1: after 0
      entry("DCIM/", 1030, kKindEvent),                              // 2: another kind
      entry("other/", 1010),                                         // 3: another folder
      entry("DCIM/", 1120),                                          // 4: after 1
      entry("DCIM/", kNoStart),                                      // 5: no start known
      entry("DCIM/", 1180, kKindNormal, "DCIM/r.mp4"),               // 6: after 4, its rear in a file of its own
      entry("DCIM/", 1090, kKindNormal, {}, CameraFamily::Novatek),  // 7: another camera
      entry("DCIM/", 1240, kKindNormal, "DCIM/r2.mp4"),              // 8: after 6, both with rear files
      entry("DCIM/", 1300),                                          // 9: after 8, its front file alone
      entry("DCIM/", 1150),  // 10: a front file alone, not after 4 (its file holds both cameras)
  };
  table[9].camera = CameraSide::Front;
  table[10].camera = CameraSide::Front;
  const struct {
    std::size_t entry;
    std::optional<std::size_t> next;
  } cases[] = {{0, 1},
               {1, 4},
               {4, 6},
               {2, std::nullopt},
               {3, std::nullopt},
               {5, std::nullopt},
               {6, 8},
               {8, 9},
               {9, std::nullopt},
               {10, 6},
               {7, std::nullopt},
               {99, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(NextRecordingOfTrip(table, c.entry), c.next) << c.entry;
}

}  // namespace
}  // namespace vizo
