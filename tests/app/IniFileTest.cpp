/*
 * Checks IniFile from the bytes on disk back to the bytes on disk. The first test loads a file and
 * looks names up; the others call Set and Save and compare the whole file, so comments, order and
 * line ends count as much as the value. The two failing saves must return false and leave the
 * existing bytes alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "app/IniFile.h"
#include "support/FileBytes.h"
#include "support/FullDisk.h"
#include "support/TempDir.h"

namespace vizo {
namespace {

using test::ReadBytes;

TEST(IniFileTest, ReadsLikeThePrivateProfileCalls) {
  test::TempDir dir;
  const auto file = dir.WriteFile("a.ini",
                                  "; comment\n"
                                  "[other]\nVOLUME=7\n"
                                  "[ System ]\n"
                                  "  volume =  42  \n"
                                  "DIR=\"/media/card/\"\n"
                                  ";MAP=0\n"
                                  "EMPTY=\n"
                                  "VOLUME=99\n"
                                  "[SYSTEM]\nBRIGHT=3\n");
  const IniFile ini = IniFile::Load(file);
  EXPECT_EQ(ini.Get("SYSTEM", "VOLUME"), "42");  // first of a name wins, names without case
  EXPECT_EQ(ini.Get("system", "DIR"), "/media/card/");
  // An empty value is found as an empty string; nullopt is for a name that is not there.
  EXPECT_EQ(ini.Get("SYSTEM", "EMPTY"), "");
  EXPECT_EQ(ini.Get("SYSTEM", "MAP"), std::nullopt);
  EXPECT_EQ(ini.Get("SYSTEM", "BRIGHT"), std::nullopt);  // only the first section of a name
  EXPECT_EQ(ini.Get("missing", "VOLUME"), std::nullopt);
  EXPECT_EQ(ini.Get("SYSTEM", ";MAP"), std::nullopt);
}

TEST(IniFileTest, WritingChangesOnlyTheKeysLine) {
  // A new key goes after the last filled line of its section, ahead of the blank line before
  // [MAPS]. A replaced line is rewritten whole: " volume = 9 ;old" becomes "VOLUME=5".
  struct Case {
    const char* name;
    const char* before;
    const char* after;
  } cases[] = {
      {"no file", nullptr, "[SYSTEM]\nVOLUME=5\n"},
      {"empty file", "", "[SYSTEM]\nVOLUME=5\n"},
      {"other section only", "# mine\n[MAPS]\nURL=x\n", "# mine\n[MAPS]\nURL=x\n[SYSTEM]\nVOLUME=5\n"},
      {"replace", "[SYSTEM]\nA=1\n volume = 9 ;old\nB=2\n", "[SYSTEM]\nA=1\nVOLUME=5\nB=2\n"},
      {"append to section", "[SYSTEM]\nA=1\n\n[MAPS]\nURL=x\n", "[SYSTEM]\nA=1\nVOLUME=5\n\n[MAPS]\nURL=x\n"},
      {"crlf kept", "[SYSTEM]\r\nA=1\r\n", "[SYSTEM]\r\nA=1\r\nVOLUME=5\r\n"},
      {"no final line end", "[SYSTEM]\nA=1", "[SYSTEM]\nA=1\nVOLUME=5\n"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const auto file = dir.path() / "sub" / "a.ini";
    // With a null before, neither the file nor sub exists, so Save has to create both.
    if (c.before) dir.WriteFile("sub/a.ini", c.before);
    IniFile ini = IniFile::Load(file);
    ini.Set("SYSTEM", "VOLUME", "5");
    ASSERT_TRUE(ini.Save(file)) << c.name;
    EXPECT_EQ(ReadBytes(file), c.after) << c.name;
    // One entry in the folder: no helper file may stay beside the result.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1) << c.name;
  }
}

TEST(IniFileTest, SaveFailsWhereNoFileCanBe) {
  test::TempDir dir;
  const auto notAFolder = dir.WriteFile("plain", "x");
  IniFile ini;
  ini.Set("SYSTEM", "A", "1");
  EXPECT_FALSE(ini.Save(notAFolder / "a.ini"));
  EXPECT_EQ(ReadBytes(notAFolder), "x");
}

TEST(IniFileTest, AFullDiskKeepsTheOldSettings) {
  test::TempDir dir;
  const auto file = dir.WriteFile("vizoviewer.ini", "[SYSTEM]\nA=1\n");
  IniFile ini = IniFile::Load(file);
  ini.Set("SYSTEM", "A", std::string(100, '2'));
  // Starts after the old file is written. The new text takes 112 bytes against the old 13, so a
  // half-written file would show below.
  test::FullDisk disk(10);
  EXPECT_FALSE(ini.Save(file));
  EXPECT_EQ(ReadBytes(file), "[SYSTEM]\nA=1\n");
}

}  // namespace
}  // namespace vizo
