#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "catalogue/CameraNames.h"
#include "catalogue/RecordingCatalogue.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace vizo {
namespace {

namespace fs = std::filesystem;
using F = CameraFamily;
using S = CameraSide;

constexpr std::time_t kStamp = 1700000000;

std::int64_t At(int y, int mo, int d, int h, int mi, int s) { return *WallClockSeconds(y, mo, d, h, mi, s); }

struct NameCase {
  const char* folder;
  const char* name;
  bool blackVueFolder;
  std::optional<F> family;  // nothing: not another family's name
  int kind = 0;
  std::int64_t start = kNoStart;
  S camera = S::Both;
  bool pairs = true;
};

class CameraNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(CameraNameTest, FamilyKindStartAndCamera) {
  const NameCase& c = GetParam();
  FolderTraits traits;
  traits.blackVue = c.blackVueFolder;
  const auto name = ClassifyCameraName(c.name, c.folder, traits);
  ASSERT_EQ(name.has_value(), c.family.has_value()) << c.name;
  if (!name) return;
  EXPECT_EQ(name->family, *c.family);
  EXPECT_EQ(name->kind, c.kind);
  EXPECT_EQ(name->start, c.start);
  EXPECT_EQ(name->camera, c.camera);
  EXPECT_EQ(name->pairs, c.pairs);
}

const std::int64_t kT = At(2026, 6, 28, 13, 34, 16);

INSTANTIATE_TEST_SUITE_P(
    Table, CameraNameTest,
    testing::Values(
        // Viofo / Novatek: P parking, RO locked events, F/R cameras, interior on its own.
        NameCase{"DCIM/Movie", "2026_0628_133416_0001F.MP4", false, F::Novatek, 0, kT, S::Front},
        NameCase{"DCIM/Movie", "2026_0628_133416_0002R.MP4", false, F::Novatek, 0, kT, S::Rear},
        NameCase{"DCIM/Movie", "2026_0628_133416_0003PF.MP4", false, F::Novatek, 2, kT, S::Front},
        NameCase{"DCIM/Movie/RO", "2026_0628_133416_0004F.MP4", false, F::Novatek, 1, kT, S::Front},
        NameCase{"DCIM/Movie", "2026_0628_133416_0005I.MP4", false, F::Novatek, 0, kT, S::Front, false},
        NameCase{"DCIM/Movie", "20260628_133416_0001PF.MP4", false, F::Novatek, 2, kT, S::Front},
        NameCase{"DCIM/Movie", "20260628133416_000123.MP4", false, F::Novatek, 0, kT, S::Both},
        NameCase{"DCIM/Movie", "2026_0631_133416_0001F.MP4", false, std::nullopt},  // no 31 June
        NameCase{"DCIM/Movie", "2026_0628_253416_0001F.MP4", false, std::nullopt},
        // BlackVue: L/S names anywhere, the plain ones only where BlackVue's traits are.
        NameCase{"Record", "20260628_133416_NF.mp4", true, F::BlackVue, 0, kT, S::Front},
        NameCase{"Record", "20260628_133416_ER.mp4", true, F::BlackVue, 1, kT, S::Rear},
        NameCase{"Record", "20260628_133416_PF.mp4", true, F::BlackVue, 2, kT, S::Front},
        NameCase{"Record", "20260628_133416_MF.mp4", true, F::BlackVue, 1, kT, S::Front},
        NameCase{"Record", "20260628_133416_NI.mp4", true, F::BlackVue, 0, kT, S::Front, false},
        NameCase{"DCIM", "20260628_133416_NFL.mp4", false, F::BlackVue, 0, kT, S::Front},
        NameCase{"DCIM", "20260628_133416_NF.mp4", false, std::nullopt},  // our own form C
        // 70mai: prefix gives the kind, Front/Back folders the camera.
        NameCase{"Normal", "NO20260628-133416-000123.MP4", false, F::SeventyMai, 0, kT, S::Both},
        NameCase{"Event", "EV20260628-133416-000124.MP4", false, F::SeventyMai, 1, kT, S::Both},
        NameCase{"Parking", "PA20260628-133416-000125.MP4", false, F::SeventyMai, 2, kT, S::Both},
        NameCase{"Normal/Front", "NO20260628-133416-000126.MP4", false, F::SeventyMai, 0, kT, S::Front},
        NameCase{"Normal/Back", "NO20260628-133416-000126.MP4", false, F::SeventyMai, 0, kT, S::Rear},
        // Folder-per-kind cards.
        NameCase{"cont_rec", "REC_2026_06_28_13_34_16_F.MP4", false, F::NmeaText, 0, kT, S::Front},
        NameCase{"evt_rec", "EVT_2026_06_28_13_34_16_R.MP4", false, F::NmeaText, 1, kT, S::Rear},
        NameCase{"parking_rec", "20260628_133416_F.mp4", false, F::NmeaText, 2, kT, S::Front},
        NameCase{"DCIM", "REC_2026_06_28_13_34_16_F.MP4", false, std::nullopt},  // no kind folder
        // Garmin: the time is in the movie header, the folder gives the kind.
        NameCase{"DCIM/105UNSVD", "GRMN0001.MP4", false, F::Garmin, 0},
        NameCase{"DCIM/100EVENT", "GRMN0002.MP4", false, F::Garmin, 1},
        NameCase{"", "GRMN01.MP4", false, std::nullopt}),
    test::NameBy([](const NameCase& c) { return std::string(c.folder) + " " + c.name; }));

TEST(FolderTraits, BlackVueOnlyWhereItsNamesOrSideFilesAre) {
  const std::vector<std::string> plain = {"20260628_133416_NF.mp4"};
  EXPECT_FALSE(FolderTraits::Of("DCIM", plain).blackVue);
  EXPECT_TRUE(FolderTraits::Of("BlackVue/Record", plain).blackVue);
  EXPECT_TRUE(FolderTraits::Of("DCIM", {{"20260628_133416_NF.mp4", "20260628_133416_N.gps"}}).blackVue);
  EXPECT_TRUE(FolderTraits::Of("DCIM", {{"20260628_133416_NF.mp4", "20260628_133500_EFL.mp4"}}).blackVue);
  EXPECT_FALSE(FolderTraits::Of("DCIM", {{"20260628_133416_NF.mp4", "notes.gps"}}).blackVue);
}

TEST(WallClock, RoundTripsAndGivesTheRecIdOfOurOwnNames) {
  const std::int64_t t = At(2026, 2, 28, 23, 59, 59);
  EXPECT_EQ(FormatWallClock(t), "2026-02-28 23:59:59");
  EXPECT_EQ(FormatWallClock(t + 1), "2026-03-01 00:00:00");
  EXPECT_DOUBLE_EQ(RecIdOfWallClock(t), 260228235959.0);
  EXPECT_EQ(FormatWallClock(At(2024, 2, 29, 0, 0, 0)), "2024-02-29 00:00:00");
  EXPECT_FALSE(WallClockSeconds(2026, 2, 29, 0, 0, 0));
  EXPECT_FALSE(WallClockSeconds(2026, 13, 1, 0, 0, 0));
}

// A movie header whose creation time is `since1904` (version 0 or 1), inside ftyp + moov,
// cut to `keep` bytes when asked.
std::string MovieFile(std::uint64_t since1904, int version, std::size_t keep = std::string::npos) {
  const auto be = [](std::uint64_t v, int n) {
    std::string out;
    for (int i = n - 1; i >= 0; --i) out += static_cast<char>(v >> (8 * i) & 0xff);
    return out;
  };
  std::string mvhd = std::string(1, static_cast<char>(version)) + std::string(3, '\0');
  mvhd += version == 1 ? be(since1904, 8) + be(since1904, 8) : be(since1904, 4) + be(since1904, 4);
  mvhd += std::string(80, '\0');
  const std::string mvhdBox = be(8 + mvhd.size(), 4) + "mvhd" + mvhd;
  const std::string moov = be(8 + mvhdBox.size(), 4) + "moov" + mvhdBox;
  const std::string file = be(16, 4) + "ftypisom" + be(0, 4) + be(16, 4) + "free" + std::string(8, '\0') + moov;
  return file.substr(0, keep);
}

constexpr std::uint64_t k1904 = 2082844800;

TEST(MovieHeaderStart, ReadsVersionsAndRefusesCutOrLyingHeaders) {
  test::TempDir dir;
  const std::int64_t t = At(2026, 6, 28, 13, 34, 16);
  EXPECT_EQ(MovieHeaderStart(dir.WriteFile("v0.MP4", MovieFile(k1904 + t, 0)).string()), t);
  EXPECT_EQ(MovieHeaderStart(dir.WriteFile("v1.MP4", MovieFile(k1904 + t, 1)).string()), t);
  const std::string whole = MovieFile(k1904 + t, 0);
  EXPECT_FALSE(MovieHeaderStart(dir.WriteFile("cut.MP4", whole.substr(0, whole.size() - 90)).string()));
  EXPECT_FALSE(MovieHeaderStart(dir.WriteFile("short.MP4", whole.substr(0, 36)).string()));
  EXPECT_FALSE(MovieHeaderStart(dir.WriteFile("zero.MP4", MovieFile(0, 0)).string()));
  std::string lying = whole;
  lying[32 + 3] = '\x7f';  // moov claims more bytes than the file has
  EXPECT_FALSE(MovieHeaderStart(dir.WriteFile("lying.MP4", lying).string()));
  EXPECT_FALSE(MovieHeaderStart((dir.path() / "missing.MP4").string()));
}

class CardTest : public testing::Test {
 protected:
  std::vector<RecEntry> Scan() {
    CRecordingCatalogue catalogue(card_.card(), [] { return kStamp; });
    catalogue.LoadRecordings();
    return catalogue.Table();
  }
  static const RecEntry* Find(const std::vector<RecEntry>& table, const std::string& path) {
    for (const RecEntry& entry : table) {
      if (entry.folderPrefix + entry.Title() == path) return &entry;
    }
    return nullptr;
  }
  test::TempDir card_;
};

TEST_F(CardTest, ViofoCardPairsFrontAndRearOfOneSecond) {
  for (const char* name : {
           "DCIM/Movie/2026_0628_133416_0001F.MP4",
           "DCIM/Movie/2026_0628_133416_0002R.MP4",   // pair, own numbers
           "DCIM/Movie/2026_0628_133516_0003F.MP4",   // lone front
           "DCIM/Movie/2026_0628_133616_0004R.MP4",   // lone rear
           "DCIM/Movie/2026_0628_133416_0005PF.MP4",  // parking in the same second stays apart
           "DCIM/Movie/2026_0628_133417_0006R.MP4",   // one second later: no pair
           "DCIM/Movie/RO/2026_0628_133416_0001F.MP4",
           "DCIM/Movie/RO/2026_0628_133416_0002R.MP4",
       }) {
    card_.WriteFile(name, "x");
  }
  const auto table = Scan();
  ASSERT_EQ(table.size(), 6u);
  const RecEntry* pair = Find(table, "DCIM/Movie/2026_0628_133416_0001F.MP4");
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->family, F::Novatek);
  EXPECT_EQ(pair->camera, S::Both);
  EXPECT_EQ(pair->rearFile, "DCIM/Movie/2026_0628_133416_0002R.MP4");
  EXPECT_DOUBLE_EQ(pair->recId, 260628133416.0);
  EXPECT_EQ(pair->RearFilePath(card_.card()), card_.card() + pair->rearFile);
  const RecEntry* front = Find(table, "DCIM/Movie/2026_0628_133516_0003F.MP4");
  ASSERT_TRUE(front);
  EXPECT_EQ(front->camera, S::Front);
  EXPECT_TRUE(front->rearFile.empty());
  const RecEntry* rear = Find(table, "DCIM/Movie/2026_0628_133616_0004R.MP4");
  ASSERT_TRUE(rear);
  EXPECT_EQ(rear->camera, S::Rear);
  EXPECT_TRUE(rear->rearFile.empty());
  const RecEntry* parking = Find(table, "DCIM/Movie/2026_0628_133416_0005PF.MP4");
  ASSERT_TRUE(parking);
  EXPECT_EQ(parking->kind, kKindParking);
  EXPECT_EQ(parking->camera, S::Front);
  ASSERT_TRUE(Find(table, "DCIM/Movie/2026_0628_133417_0006R.MP4"));
  const RecEntry* locked = Find(table, "DCIM/Movie/RO/2026_0628_133416_0001F.MP4");
  ASSERT_TRUE(locked);
  EXPECT_EQ(locked->kind, kKindEvent);
  EXPECT_EQ(locked->rearFile, "DCIM/Movie/RO/2026_0628_133416_0002R.MP4");
  // Ascending RecId across families, as ever.
  EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
                             [](const RecEntry& a, const RecEntry& b) { return a.recId < b.recId; }));
}

TEST_F(CardTest, MixedCardListsEachRecordingByItsOwnRules) {
  card_.WriteFile("DCIM/20260628_133416_IF.mp4", "x");      // ours, form C
  card_.WriteFile("DCIM/2026_0628_133416_0001F.MP4", "x");  // Viofo, same folder and second
  card_.WriteFile("DCIM/GRMN0001.MP4", MovieFile(k1904 + At(2026, 6, 28, 9, 0, 0), 0));
  card_.WriteFile("DCIM/GRMN0002.MP4", "cut");
  card_.WriteFile("BlackVue/Record/20260628_133416_NF.mp4", "x");
  card_.WriteFile("BlackVue/Record/20260628_133416_NR.mp4", "x");
  card_.WriteFile("70mai/Normal/Front/NO20260628-133416-000001.MP4", "x");
  card_.WriteFile("70mai/Normal/Back/NO20260628-133416-000001.MP4", "x");
  card_.WriteFile("tw/cont_rec/REC_2026_06_28_13_34_16_F.MP4", "x");
  card_.WriteFile("tw/cont_rec/REC_2026_06_28_13_34_16_R.MP4", "x");
  const auto table = Scan();
  ASSERT_EQ(table.size(), 7u);

  const RecEntry* ours = Find(table, "DCIM/20260628_133416_IF.mp4");
  ASSERT_TRUE(ours);
  EXPECT_EQ(ours->family, F::Vizo);
  EXPECT_EQ(ours->StoreKey(), "260628133416");  // ours keeps the plain key
  const RecEntry* viofo = Find(table, "DCIM/2026_0628_133416_0001F.MP4");
  ASSERT_TRUE(viofo);
  EXPECT_EQ(viofo->StoreKey(), "260628133416/2026_0628_133416_0001F.MP4");

  const RecEntry* garmin = Find(table, "DCIM/GRMN0001.MP4");
  ASSERT_TRUE(garmin);
  EXPECT_EQ(garmin->family, F::Garmin);
  EXPECT_DOUBLE_EQ(garmin->recId, 260628090000.0);
  const RecEntry* cut = Find(table, "DCIM/GRMN0002.MP4");
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->start, kNoStart);
  EXPECT_DOUBLE_EQ(cut->recId, 0.0);

  const RecEntry* blackVue = Find(table, "BlackVue/Record/20260628_133416_NF.mp4");
  ASSERT_TRUE(blackVue);
  EXPECT_EQ(blackVue->family, F::BlackVue);
  EXPECT_EQ(blackVue->rearFile, "BlackVue/Record/20260628_133416_NR.mp4");

  const RecEntry* seventy = Find(table, "70mai/Normal/Front/NO20260628-133416-000001.MP4");
  ASSERT_TRUE(seventy);
  EXPECT_EQ(seventy->rearFile, "70mai/Normal/Back/NO20260628-133416-000001.MP4");
  EXPECT_EQ(seventy->StoreKey(), "260628133416");  // alone in its folder: the plain key

  const RecEntry* thinkware = Find(table, "tw/cont_rec/REC_2026_06_28_13_34_16_F.MP4");
  ASSERT_TRUE(thinkware);
  EXPECT_EQ(thinkware->family, F::NmeaText);
  EXPECT_EQ(thinkware->rearFile, "tw/cont_rec/REC_2026_06_28_13_34_16_R.MP4");
}

TEST_F(CardTest, EntryInFolderFindsThePairedRecordingFromEitherFile) {
  card_.WriteFile("DCIM/Movie/2026_0628_133416_0001F.MP4", "x");
  card_.WriteFile("DCIM/Movie/2026_0628_133416_0002R.MP4", "x");
  card_.WriteFile("DCIM/Movie/20260628_133416_IF.mp4", "x");
  for (const char* name : {"2026_0628_133416_0001F.MP4", "2026_0628_133416_0002R.MP4"}) {
    const auto entry = CRecordingCatalogue::EntryInFolder(card_.card(), "DCIM/Movie", name);
    ASSERT_TRUE(entry) << name;
    EXPECT_EQ(entry->Title(), "2026_0628_133416_0001F.MP4");
    EXPECT_EQ(entry->StoreKey(), "260628133416/2026_0628_133416_0001F.MP4");
  }
}

}  // namespace
}  // namespace vizo
