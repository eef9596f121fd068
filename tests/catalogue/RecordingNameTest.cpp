#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "catalogue/RecordingName.h"
#include "support/CaseName.h"

namespace vizo {
namespace {

struct NameCase {
  const char* name;
  bool accepted;
  NameForm form;
  int kind;
  double recId;
};

class RecordingNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(RecordingNameTest, FormKindAndRecId) {
  const NameCase& c = GetParam();
  const auto result = ClassifyRecordingName(c.name);
  ASSERT_EQ(result.has_value(), c.accepted) << c.name;
  if (!c.accepted) return;
  EXPECT_EQ(result->form, c.form) << c.name;
  EXPECT_EQ(result->kind, c.kind) << c.name;
  EXPECT_DOUBLE_EQ(result->recId, c.recId) << c.name;
}

using F = NameForm;
INSTANTIATE_TEST_SUITE_P(
    Table, RecordingNameTest,
    testing::Values(
        // Form A: 12 characters, identifier from the 8 characters at position 1, always normal.
        NameCase{"F1234567.mp4", true, F::A, 0, 1234567.0}, NameCase{"E0000042.MP4", true, F::A, 0, 42.0},
        NameCase{"FABCDEFG.mp4", true, F::A, 0, 0.0},  // no leading number: RecId 0, still listed
        // Form B: kind letter at 14.
        NameCase{"130101_120000_IF.mp4", true, F::B, 0, 130101120000.0},
        NameCase{"130101_120000_EF.mp4", true, F::B, 1, 130101120000.0},
        NameCase{"130101_120000_PF.MP4", true, F::B, 2, 130101120000.0},
        NameCase{"130101_120000_MF.mp4", true, F::B, 2, 130101120000.0},
        NameCase{"130101_120000_XF.mp4", true, F::B, 0, 130101120000.0},
        // Form B-H: "H" first, kind letter at 15.
        NameCase{"H130101_120000_N.mp4", true, F::BH, 0, 130101120000.0},
        NameCase{"H130101_120000_E.mp4", true, F::BH, 1, 130101120000.0},
        NameCase{"H130101_120000_P.mp4", true, F::BH, 2, 130101120000.0},
        NameCase{"H130101_120000_M.mp4", true, F::BH, 0, 130101120000.0},  // M is not parking here
        // Form C: four-digit year, letter at 16 for mp4, a search for avi.
        NameCase{"20130101_120000_IF.mp4", true, F::C, 0, 130101120000.0},
        NameCase{"20130101_120000_EF.mp4", true, F::C, 1, 130101120000.0},
        NameCase{"20130101_120000_MF.mp4", true, F::C, 2, 130101120000.0},
        NameCase{"20130101_120000_EF.AVI", true, F::C, 0, 130101120000.0},  // ".AVI" holds an I
        NameCase{"20130101_120000_EF.avi", true, F::C, 1, 130101120000.0},
        NameCase{"20130101_120000_PF.avi", true, F::C, 2, 130101120000.0},
        NameCase{"20130101_120000_MF.avi", true, F::C, 2, 130101120000.0},
        NameCase{"20130101_120000_NF.avi", true, F::C, 0, 130101120000.0},
        // Form D: 23 characters, avi, letter at 16.
        NameCase{"20130101_120000_NF1.avi", true, F::D, 0, 130101120000.0},
        NameCase{"20130101_120000_EF1.AVI", true, F::D, 1, 130101120000.0},
        NameCase{"20130101_120000_MF1.avi", true, F::D, 2, 130101120000.0},
        // Form E: tags searched in the whole name, identifier without "_" and ".".
        NameCase{"REC_2013_01_01_12_00_00_F.avi", true, F::E, 0, 20130101120000.0},
        NameCase{"EVT_2013_01_01_12_00_00_F.avi", true, F::E, 1, 20130101120000.0},
        NameCase{"MAN_2013_01_01_12_00_00_F.avi", true, F::E, 1, 20130101120000.0},
        NameCase{"MOT_2013_01_01_12_00_00_F.AVI", true, F::E, 2, 20130101120000.0},
        NameCase{"XYZ_2013_01_01_12_00_00_F.avi", true, F::E, 0, 20130101120000.0},
        // Rejected: mixed-case extensions, wrong lengths, wrong extension for the length.
        NameCase{"20130101_120000_IF.Mp4", false, F::A, 0, 0}, NameCase{"20130101_120000_IF.mov", false, F::A, 0, 0},
        NameCase{"130101_120000_IF.avi", false, F::A, 0, 0}, NameCase{"20130101_120000_NF1.mp4", false, F::A, 0, 0},
        NameCase{"F123456.mp4", false, F::A, 0, 0}, NameCase{"", false, F::A, 0, 0},
        NameCase{"info", false, F::A, 0, 0},
        // Rejected: anything but digits where a form carries its date and time.
        NameCase{"20261215_\"81503_IF.mp4", false, F::A, 0, 0}, NameCase{"20261215_%s%n04_IF.mp4", false, F::A, 0, 0},
        NameCase{"X0130101_120000_IF.mp4", false, F::A, 0, 0}, NameCase{"13010X_120000_IF.mp4", false, F::A, 0, 0},
        NameCase{"H130101_12 000_N.mp4", false, F::A, 0, 0}, NameCase{"20130101_12000X_NF1.avi", false, F::A, 0, 0},
        NameCase{"REC_2013_01_01_12_00_0X_F.avi", false, F::A, 0, 0},
        NameCase{"REC_-013_01_01_12_00_00_F.avi", false, F::A, 0, 0}),
    test::NameBy([](const NameCase& c) { return c.name; }));

TEST(RecordingName, ExtensionAnywhereInTheNameCounts) {
  // The extension text may stand anywhere; the last three characters are the extension kept.
  const auto entry = MakeRecEntry("", "F1.mp4ABCDEF");
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->baseName, "F1.mp4AB");
  EXPECT_EQ(entry->extension, "DEF");
  EXPECT_DOUBLE_EQ(entry->recId, 1.0);  // "1.mp4ABC" reads as the number 1
}

TEST(RecordingName, FormEIdentifierTextKeepsTrailingCharacters) {
  const auto name = ClassifyRecordingName("REC_2013_01_01_12_00_00_F.avi");
  ASSERT_TRUE(name.has_value());
  EXPECT_EQ(name->idText, "20130101120000F");
}

TEST(RecordingName, LengthsCountCharactersNotBytes) {
  // 22 characters, one of them Hangul (three bytes): still form C.
  const std::string name = "20130101_120000_I\xEB\xB8\x94.mp4";
  ASSERT_EQ(name.size(), 24u);
  const auto entry = MakeRecEntry("DCIM", name);
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->baseName, "20130101_120000_I\xEB\xB8\x94");
  EXPECT_EQ(entry->folderPrefix, "DCIM/");
  EXPECT_EQ(entry->FilePath("/card/"), "/card/DCIM/" + name);
  EXPECT_EQ(entry->Title(), name);
}

TEST(RecordingName, NonUtf8BytesSurviveTheRoundTrip) {
  const std::string name = "20130101_120000_I\xFF.mp4";  // one stray byte counts as one character
  const auto entry = MakeRecEntry("", name);
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->Title(), name);
  EXPECT_EQ(entry->kind, 0);
}

// Two recordings of one second in one folder never share a key; every other recording keeps
// the plain key older stores hold its rows under, whatever order the folder was read in.
TEST(StoreKeys, OnlyARecIdTakenInItsFolderGetsAKeyOfItsOwn) {
  const std::vector<std::pair<std::string, std::string>> files = {{"DCIM", "20261215_081500_IF.mp4"},
                                                                  {"DCIM", "20261215_081500_EF.mp4"},
                                                                  {"DCIM", "261215_081500_PF.mp4"},
                                                                  {"DCIM", "20261215_081501_IF.mp4"},
                                                                  {"EVENT", "20261215_081500_EF.mp4"}};
  const std::map<std::string, std::string> expected = {
      {"DCIM/20261215_081500_EF.mp4", "261215081500"},
      {"DCIM/20261215_081500_IF.mp4", "261215081500/20261215_081500_IF.mp4"},
      {"DCIM/261215_081500_PF.mp4", "261215081500/261215_081500_PF.mp4"},
      {"DCIM/20261215_081501_IF.mp4", "261215081501"},
      {"EVENT/20261215_081500_EF.mp4", "261215081500"}};
  for (const bool reversed : {false, true}) {
    std::vector<RecEntry> table;
    for (const auto& [folder, name] : files) table.push_back(*MakeRecEntry(folder, name));
    if (reversed) std::reverse(table.begin(), table.end());
    AssignStoreKeys(table);
    std::map<std::string, std::string> keys;
    for (const RecEntry& entry : table) keys[entry.folderPrefix + entry.Title()] = entry.StoreKey();
    EXPECT_EQ(keys, expected) << "reversed " << reversed;
  }
}

struct DuplicateCase {
  std::vector<std::string> names;
  std::vector<bool> accepted;
};

class DuplicateRuleTest : public testing::TestWithParam<DuplicateCase> {};

TEST_P(DuplicateRuleTest, DropsRepeatsOfThePreviousAcceptedName) {
  std::string remembered;
  std::vector<bool> accepted;
  for (const auto& name : GetParam().names) accepted.push_back(AcceptRecordingFile(name, remembered));
  EXPECT_EQ(accepted, GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, DuplicateRuleTest,
    testing::Values(
        // Same name, other accepted extension: only the first.
        DuplicateCase{{"20130101_120000_IF.mp4", "20130101_120000_IF.avi"}, {true, false}},
        // Only the previous accepted name counts, not older ones.
        DuplicateCase{{"20130101_120000_IF.mp4", "20130101_120001_IF.mp4", "20130101_120000_IF.avi"},
                      {true, true, true}},
        // A non-recording between them changes nothing.
        DuplicateCase{{"20130101_120000_IF.mp4", "notes.txt", "20130101_120000_IF.AVI"}, {true, false, false}},
        // An "H" before a four-digit year puts a letter where the date stands: not a recording,
        // and so not remembered either.
        DuplicateCase{{"H20130101_120000_NF.avi", "20130101_120000_NF.mp4"}, {false, true}},
        DuplicateCase{{"20130101_120000_NF.mp4", "H20130101_120000_NF.avi"}, {true, false}}),
    test::NameBy([](const DuplicateCase& c) { return test::JoinCase(c.names); }));

}  // namespace
}  // namespace vizo
