#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/RecordingName.h"
#include "store/CppSQLite3DB.h"
#include "store/RecordingStore.h"
#include "store/StoreSchema.h"
#include "support/CaseName.h"
#include "support/FileBytes.h"
#include "support/StoreRows.h"
#include "support/TempDir.h"

namespace vizo {
namespace {

namespace fs = std::filesystem;

// Opens the store side of a catalogue entry, as the main window does.
void Load(CRecordingStore& store, const std::string& card, const RecEntry& entry, int durationSeconds) {
  store.LoadStore(card, entry.folderPrefix, entry.recId, durationSeconds);
}

class RecordingStoreTest : public testing::Test {
 protected:
  RecordingStoreTest() { fs::create_directories(card_.path() / "DCIM"); }

  RecEntry Entry(const std::string& name = "20130101_120000_IF.mp4") { return *MakeRecEntry("DCIM", name); }

  // All rows of a table, "RecId|col1|ReadId", in the order they were written.
  std::vector<std::string> Rows(const char16_t* table) {
    return test::QueryRows(card_.path() / "DCIM/info", std::u16string(u"SELECT * FROM ") + table + u" ORDER BY rowid");
  }

  static std::vector<int> Flagged(const CRecordingStore& store) {
    std::vector<int> seconds;
    for (std::size_t i = 0; i < store.BookmarkFlags().size(); ++i) {
      if (store.BookmarkFlags()[i]) seconds.push_back(static_cast<int>(i));
    }
    return seconds;
  }

  test::TempDir card_;
  CRecordingStore store_;
};

TEST_F(RecordingStoreTest, FirstOpenCreatesTheStoreAndAMemoRow) {
  Load(store_, card_.card(), Entry(), 60);
  ASSERT_TRUE(fs::exists(card_.path() / "DCIM/info"));
  EXPECT_EQ(store_.Memo(), "");
  EXPECT_EQ(Rows(u"tramsol_tbl_rec_memo"), std::vector<std::string>{"130101120000||"});
  EXPECT_TRUE(Rows(u"tramsol_tbl_rec_bookmark").empty());
  EXPECT_EQ(store_.BookmarkFlags().size(), 60u);
}

TEST_F(RecordingStoreTest, MemoIsKeptAsTypedAndShownOnTheNextOpen) {
  Load(store_, card_.card(), Entry(), 60);
  const std::string memo = "O'Neil's \"trip\" -- '); DROP TABLE tramsol_tbl_rec_memo; -- 메모";
  ASSERT_EQ(store_.UpdateMemo(memo), 1);
  EXPECT_EQ(store_.Memo(), memo);

  CRecordingStore reopened;
  Load(reopened, card_.card(), Entry(), 60);
  EXPECT_EQ(reopened.Memo(), memo);
  EXPECT_EQ(Rows(u"tramsol_tbl_rec_memo").size(), 1u);  // the row is found, not added again
}

TEST_F(RecordingStoreTest, MemoOfAnotherRecordingDoesNotLeakIntoTheNext) {
  Load(store_, card_.card(), Entry(), 60);
  store_.UpdateMemo("first");
  Load(store_, card_.card(), Entry("20130101_130000_IF.mp4"), 60);
  EXPECT_EQ(store_.Memo(), "");
}

TEST_F(RecordingStoreTest, BookmarksAreStoredWithPaddedSeconds) {
  Load(store_, card_.card(), Entry(), 1500);
  for (int second : {5, 125, 1200}) EXPECT_EQ(store_.AddBookmark(second), 1);
  EXPECT_EQ(Flagged(store_), (std::vector<int>{5, 125, 1200}));
  EXPECT_EQ(Rows(u"tramsol_tbl_rec_bookmark"),
            (std::vector<std::string>{"130101120000|005|", "130101120000|125|", "130101120000|1200|"}));
  EXPECT_EQ(store_.RemoveBookmark(125), 1);
  EXPECT_EQ(Flagged(store_), (std::vector<int>{5, 1200}));

  CRecordingStore reopened;
  Load(reopened, card_.card(), Entry(), 1500);
  EXPECT_EQ(Flagged(reopened), (std::vector<int>{5, 1200}));
}

TEST_F(RecordingStoreTest, SecondsOutsideTheFlagsAreStoredButNotFlagged) {
  Load(store_, card_.card(), Entry(), 10);
  EXPECT_EQ(store_.AddBookmark(50), 1);
  EXPECT_EQ(store_.AddBookmark(-1), 1);
  EXPECT_TRUE(Flagged(store_).empty());
  CRecordingStore reopened;
  Load(reopened, card_.card(), Entry(), 10);  // rows beyond the flags are passed over
  EXPECT_TRUE(Flagged(reopened).empty());
}

struct TimelineCase {
  int duration;
  std::size_t flags;
  std::vector<int> firstPositions;
  std::size_t positions;
};

class TimelineTest : public testing::TestWithParam<TimelineCase> {};

TEST_P(TimelineTest, FlagsAndPositions) {
  test::TempDir card;
  CRecordingStore store;
  Load(store, card.card(), *MakeRecEntry("", "20130101_120000_IF.mp4"), GetParam().duration);
  EXPECT_EQ(store.BookmarkFlags().size(), GetParam().flags);
  const auto& positions = store.TimelinePositions();
  ASSERT_EQ(positions.size(), GetParam().positions);
  for (std::size_t i = 0; i < GetParam().firstPositions.size(); ++i)
    EXPECT_EQ(positions[i], GetParam().firstPositions[i]) << i;
  EXPECT_EQ(positions.back(), 720);
}

INSTANTIATE_TEST_SUITE_P(Durations, TimelineTest,
                         testing::Values(TimelineCase{0, 100, {0, 7, 14, 21}, 101},  // percent mode
                                         TimelineCase{-5, 100, {0, 7}, 101},
                                         TimelineCase{7, 7, {0, 102, 205, 308, 411, 514, 617}, 8},
                                         TimelineCase{720, 720, {0, 1, 2}, 721},
                                         TimelineCase{1000, 1000, {0, 0, 1, 2, 2}, 1001}),
                         test::NameBy([](const TimelineCase& c) { return "duration " + std::to_string(c.duration); }));

TEST_F(RecordingStoreTest, DamagedFileBecomesBackupAndAFreshStore) {
  const std::string garbage(3000, 'G');
  card_.WriteFile("DCIM/info", garbage);
  Load(store_, card_.card(), Entry(), 60);
  EXPECT_EQ(test::ReadBytes(card_.path() / "DCIM/info.bak"), garbage);
  EXPECT_EQ(Rows(u"tramsol_tbl_rec_memo"), std::vector<std::string>{"130101120000||"});
  EXPECT_EQ(store_.AddBookmark(3), 1);
  EXPECT_EQ(Flagged(store_), std::vector<int>{3});
}

TEST_F(RecordingStoreTest, DamagedFileIsKeptWhenNoBackupCanBeMade) {
  const std::string garbage(3000, 'G');
  card_.WriteFile("DCIM/info", garbage);
  fs::create_directories(card_.path() / "DCIM/info.bak");  // the copy cannot replace a folder
  Load(store_, card_.card(), Entry(), 60);
  EXPECT_EQ(test::ReadBytes(card_.path() / "DCIM/info"), garbage);
  EXPECT_EQ(store_.AddBookmark(3), 0);
  EXPECT_EQ(store_.UpdateMemo("x"), 0);
}

TEST_F(RecordingStoreTest, ForeignFileGetsTheMissingTable) {
  {
    CppSQLite3DB db;
    db.open(card_.path() / "DCIM/info");
    db.execQuery(store::kCreateBookmarkTable);
    db.execQuery(u"INSERT INTO tramsol_tbl_rec_bookmark VALUES ('130101120000', '004', '1')");
  }
  Load(store_, card_.card(), Entry(), 60);
  EXPECT_EQ(Rows(u"tramsol_tbl_rec_memo"), std::vector<std::string>{"130101120000||"});
  EXPECT_EQ(Flagged(store_), std::vector<int>{4});
}

TEST_F(RecordingStoreTest, FailingBookmarkSelectLeavesNoFlags) {
  {
    CppSQLite3DB db;
    db.open(card_.path() / "DCIM/info");
    db.execQuery(store::kCreateMemoTable);
    // A bookmark "table" that is a view over nothing readable: the select fails.
    db.execQuery(u"CREATE VIEW tramsol_tbl_rec_bookmark AS SELECT * FROM gone");
  }
  Load(store_, card_.card(), Entry(), 60);
  EXPECT_TRUE(store_.BookmarkFlags().empty());
  EXPECT_EQ(store_.AddBookmark(3), 0);
  EXPECT_EQ(store_.TimelinePositions().size(), 61u);
}

TEST_F(RecordingStoreTest, MissingFolderFailsQuietly) {
  Load(store_, card_.card(), *MakeRecEntry("NOPE", "20130101_120000_IF.mp4"), 60);
  EXPECT_FALSE(store_.IsOpen());
  EXPECT_EQ(store_.AddBookmark(1), 0);
  EXPECT_EQ(store_.UpdateMemo("x"), 0);
  EXPECT_FALSE(fs::exists(card_.path() / "NOPE"));
}

}  // namespace
}  // namespace vizo
