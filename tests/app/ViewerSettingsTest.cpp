/*
 * Viewer settings are loaded from and saved to real files here, in a temporary folder made new for
 * each test, then compared as a whole struct or byte for byte. Settings reach the file by two
 * routes: SaveViewerSettings writes the five numeric keys together, while WriteViewerSetting
 * writes one key, which is how the card folder gets in. Because the expected bytes are spelled
 * out, the order of the keys, the section header and the line ends all count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "app/ViewerSettings.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace vizo {
namespace {

using test::ReadBytes;

// Neither the folder nor the file exists yet, so the write can succeed only if the parent folder
// gets created on the way.
TEST(ViewerSettingsTest, NoFileGivesDefaultsAndClosingWritesTheFiveKeys) {
  test::TempDir dir;
  const auto file = dir.path() / "vizoviewer" / "vizoviewer.ini";
  const ViewerSettings settings = LoadViewerSettings(file);
  EXPECT_EQ(settings, ViewerSettings{});
  EXPECT_EQ(settings.volume, 50);
  EXPECT_EQ(settings.bright, 50);
  EXPECT_EQ(settings.map, 1);
  EXPECT_EQ(settings.dir, "");

  ASSERT_TRUE(SaveViewerSettings(file, settings));
  EXPECT_EQ(ReadBytes(file), "[SYSTEM]\nVOLUME=50\nBRIGHT=50\nMAP=1\nMIRROR_CAM1=0\nMIRROR_CAM2=0\n");
}

TEST(ViewerSettingsTest, WriteThenReadGivesTheSameSettings) {
  test::TempDir dir;
  const auto file = dir.path() / "v.ini";
  // Every value differs from its field's default, so a key lost in writing or reading would come
  // back as the default and fail the comparison.
  ViewerSettings settings{"/media/card/DCIM/", 0, 100, 0, 1, 1};
  ASSERT_TRUE(SaveViewerSettings(file, settings));
  // The folder needs its own write, since the five-key save adds no DIR line.
  ASSERT_TRUE(WriteViewerSetting(file, kKeyDir, settings.dir));
  EXPECT_EQ(LoadViewerSettings(file), settings);
}

TEST(ViewerSettingsTest, ReadingValues) {
  struct Case {
    // A pointer to member lets one loop check whichever field a row is about.
    const char* line;
    int ViewerSettings::*field;
    int expected;
  } cases[] = {
      {"VOLUME=73", &ViewerSettings::volume, 73},
      {"VOLUME=", &ViewerSettings::volume, 50},  // empty keeps the default
      {"VOLUME=   ", &ViewerSettings::volume, 50},
      {"VOLUME=loud", &ViewerSettings::volume, 0},  // not a number reads as 0
      {"VOLUME= 12abc", &ViewerSettings::volume, 12},
      {"VOLUME=250", &ViewerSettings::volume, 100},  // held to 0 ... 100
      {"BRIGHT=-20", &ViewerSettings::bright, 0},
      {"BRIGHT=\"80\"", &ViewerSettings::bright, 80},
      {"MAP=0", &ViewerSettings::map, 0},
      {"MAP=5", &ViewerSettings::map, 1},  // flags held to 0 or 1
      {"MIRROR_CAM1=1", &ViewerSettings::mirrorCam1, 1},
      {"MIRROR_CAM2=-1", &ViewerSettings::mirrorCam2, 0},
      {"mirror_cam2=1", &ViewerSettings::mirrorCam2, 1},
  };
  // Each row gets its own folder and a file with a single key, so no value can come from an
  // earlier row.
  for (const Case& c : cases) {
    test::TempDir dir;
    const auto file = dir.WriteFile("v.ini", std::string("[SYSTEM]\n") + c.line + "\n");
    EXPECT_EQ(LoadViewerSettings(file).*c.field, c.expected) << c.line;
  }
}

TEST(ViewerSettingsTest, SavingKeepsEveryOtherKeyAndSection) {
  test::TempDir dir;
  // VOLUME is already there and must be replaced where it stands. The four keys that are absent
  // are added after it, and the MAPS section, DIR and CONFIG stay byte for byte.
  const auto file = dir.WriteFile("v.ini",
                                  "[MAPS]\nTILES=https://tile.example/{z}/{x}/{y}.png\n\n"
                                  "[SYSTEM]\nDIR=/media/card/\nCONFIG=/media/card/SETUP/\nVOLUME=10\n");
  ViewerSettings settings = LoadViewerSettings(file);
  EXPECT_EQ(settings.dir, "/media/card/");
  settings.volume = 60;
  ASSERT_TRUE(SaveViewerSettings(file, settings));
  EXPECT_EQ(ReadBytes(file),
            "[MAPS]\nTILES=https://tile.example/{z}/{x}/{y}.png\n\n"
            "[SYSTEM]\nDIR=/media/card/\nCONFIG=/media/card/SETUP/\nVOLUME=60\nBRIGHT=50\nMAP=1\n"
            "MIRROR_CAM1=0\nMIRROR_CAM2=0\n");
}

TEST(ViewerSettingsTest, CardFolderChoice) {
  struct Case {
    const char* chosen;
    const char* stored;
  } cases[] = {
      {"/", "/"},
      {"/media/card", "/media/card/"},
      {"/media/card/DCIM", "/media/card/DCIM/"},
      {"/media/card/", "/media/card/"},
      {"", ""},
  };
  // The empty choice must stay empty: adding a slash to it would turn no folder into the root
  // folder.
  for (const Case& c : cases) EXPECT_EQ(FolderWithSlash(c.chosen), c.stored) << c.chosen;

  test::TempDir dir;
  const auto file = dir.path() / "v.ini";
  ViewerSettings settings;
  // The call returns the stored form, puts it in the struct and writes DIR alone. The file gets no
  // VOLUME line, although the struct holds 50.
  EXPECT_EQ(StoreCardFolder(file, settings, "/media/card/DCIM"), "/media/card/DCIM/");
  EXPECT_EQ(settings.dir, "/media/card/DCIM/");
  EXPECT_EQ(ReadBytes(file), "[SYSTEM]\nDIR=/media/card/DCIM/\n");
}

TEST(ViewerSettingsTest, ValuesWithLineBreaksAreRefused) {
  test::TempDir dir;
  const auto file = dir.WriteFile("v.ini", "[SYSTEM]\nVOLUME=10\n");
  // Written as it is, this value would put a second VOLUME line into the section. The refusal has
  // to come before the file is touched, so the old bytes must still be there.
  EXPECT_FALSE(WriteViewerSetting(file, kKeyConfig, "/media/x\nVOLUME=0"));
  EXPECT_EQ(ReadBytes(file), "[SYSTEM]\nVOLUME=10\n");
}

TEST(ViewerSettingsTest, UnwritablePlaceIsReportedAndReadsAsDefaults) {
  test::TempDir dir;
  // A plain file used as a parent folder makes the path impossible for any user, whereas a
  // permission bit would not stop root.
  const auto notAFolder = dir.WriteFile("plain", "x");
  EXPECT_FALSE(SaveViewerSettings(notAFolder / "v.ini", ViewerSettings{}));
  EXPECT_EQ(LoadViewerSettings(notAFolder / "v.ini"), ViewerSettings{});
  EXPECT_EQ(LoadViewerSettings(dir.path()), ViewerSettings{});  // a folder where the file should be
  EXPECT_FALSE(SaveViewerSettings(dir.path(), ViewerSettings{}));
}

}  // namespace
}  // namespace vizo
