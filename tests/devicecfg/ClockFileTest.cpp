/*
 * Checks that time.cfg holds one line joining the date of the reading passed in with the time text
 * kept in the setup. Odd time texts go straight to ClockFileText. The other tests run
 * WriteClockFile in a temporary folder and compare the file's bytes. A clock setting of "0"
 * removes the file instead, and a write that fails returns false.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "devicecfg/ClockFile.h"
#include "support/FileBytes.h"
#include "support/FullDisk.h"
#include "support/TempDir.h"

namespace vizo {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
// 23:59:58 appears in no expected text, so a time taken from here instead of the setup would show.
constexpr ClockReading kSaveDay{2012, 3, 5, 23, 59, 58};

DeviceSetup ClockOn(const std::string& timeText) {
  DeviceSetup setup;
  setup.ResetToDefaults(true, {2000, 1, 1, 0, 0, 0});
  setup.set(SetupItem::ClockSetting, "1");
  setup.set(SetupItem::ClockTime, timeText);
  return setup;
}

// Up to three parts are read by position: "12::45" leaves the minutes 00 and puts 45 in the
// seconds, a fourth part is dropped, and "5y" counts as 5.
TEST(ClockFileTest, TimeTextParts) {
  struct Case {
    const char* timeText;
    const char* file;
  } cases[] = {
      {"09 : 07 : 00", "2012_03_05_09_07_00"},
      {"12::45", "2012_03_05_12_45_00"},
      {"", "2012_03_05_00_00_00"},
      {"  7 ", "2012_03_05_07_00_00"},
      {" 1 : 2 : 3 : 4 ", "2012_03_05_01_02_03"},
      {"x : 5y : 6", "2012_03_05_00_05_06"},
      {":::", "2012_03_05_00_00_00"},
  };
  for (const Case& c : cases) EXPECT_EQ(ClockFileText(kSaveDay, c.timeText), c.file) << '"' << c.timeText << '"';
}

TEST(ClockFileTest, ClockOnWritesOneLineWithTodaysDateAndTheHeldTime) {
  test::TempDir dir;
  // The old text is longer than the new 19 characters, so a tail left behind would fail the
  // comparison.
  dir.WriteFile("time.cfg", "a much longer earlier content of the clock file");
  ASSERT_TRUE(WriteClockFile(dir.path(), ClockOn("09 : 07 : 00"), kSaveDay));
  EXPECT_EQ(ReadBytes(dir.path() / "time.cfg"), "2012_03_05_09_07_00");
}

TEST(ClockFileTest, ClockOffRemovesTheFileAndCreatesNone) {
  test::TempDir dir;
  DeviceSetup setup = ClockOn("09 : 07 : 00");
  setup.set(SetupItem::ClockSetting, "0");
  dir.WriteFile("time.cfg", "2012_03_05_09_07_00");
  EXPECT_TRUE(WriteClockFile(dir.path(), setup, kSaveDay));
  EXPECT_FALSE(fs::exists(dir.path() / "time.cfg"));
  EXPECT_TRUE(WriteClockFile(dir.path(), setup, kSaveDay));  // nothing to remove: still fine
  EXPECT_FALSE(fs::exists(dir.path() / "time.cfg"));
}

TEST(ClockFileTest, AnyOptionOtherThanZeroWrites) {
  test::TempDir dir;
  DeviceSetup setup = ClockOn("10 : 00 : 00");
  setup.set(SetupItem::ClockSetting, "");
  EXPECT_TRUE(WriteClockFile(dir.path(), setup, kSaveDay));
  EXPECT_EQ(ReadBytes(dir.path() / "time.cfg"), "2012_03_05_10_00_00");
}

TEST(ClockFileTest, AFullDiskKeepsTheOldFile) {
  test::TempDir dir;
  const fs::path file = dir.WriteFile("time.cfg", "2011_01_01_00_00_00");
  test::FullDisk disk(4);
  EXPECT_FALSE(WriteClockFile(dir.path(), ClockOn("1:2:3"), kSaveDay));
  EXPECT_EQ(ReadBytes(file), "2011_01_01_00_00_00");
}

TEST(ClockFileTest, UnwritableFolderFails) {
  test::TempDir dir;
  EXPECT_FALSE(WriteClockFile(dir.path() / "missing", ClockOn("1:2:3"), kSaveDay));
  // Here the path exists but is a plain file.
  const fs::path notAFolder = dir.WriteFile("card", "x");
  EXPECT_FALSE(WriteClockFile(notAFolder, ClockOn("1:2:3"), kSaveDay));
}

}  // namespace
}  // namespace vizo
