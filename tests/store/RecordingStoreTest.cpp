#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "catalogue/RecordingName.h"
#include "platform/RecordingLimits.h"
#include "store/CppSQLite3DB.h"
#include "store/RecordingStore.h"
#include "store/StoreSchema.h"
#include "support/CaseName.h"
#include "support/FileBytes.h"
#include "support/FullDisk.h"
#include "support/StoreRows.h"
#include "support/TempDir.h"

namespace vizo {
namespace {

namespace fs = std::filesystem;

// Opens the store side of a catalogue entry, as the main window does.
void Load(CRecordingStore& store, const std::string& card, const RecEntry& entry, int durationSeconds) {
  store.LoadStore(card, entry.folderPrefix, entry.StoreKey(), durationSeconds);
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

// One memo limit for every way a memo arrives: the memo window's 300 bytes, and text only.
TEST_F(RecordingStoreTest, MemosBeyondTheLimitOrNotTextAreRefused) {
  Load(store_, card_.card(), Entry(), 60);
  ASSERT_EQ(store_.UpdateMemo("kept"), 1);
  const struct {
    std::string text;
    const char* reason;
  } refused[] = {
      {std::string(301, 'x'), "301 bytes long; a memo holds at most 300"},
      {std::string(10000, 'x'), "10000 bytes long"},
      {"caf\xE9", "not valid UTF-8"},
      {"\xED\xA0\x80", "not valid UTF-8"},  // a lone surrogate
  };
  for (const auto& c : refused) {
    EXPECT_EQ(store_.UpdateMemo(c.text), 0) << c.reason;
    EXPECT_NE(store_.LastError().find(c.reason), std::string::npos) << store_.LastError();
    EXPECT_EQ(store_.Memo(), "kept");
  }
  EXPECT_EQ(Rows(u"tramsol_tbl_rec_memo"), std::vector<std::string>{"130101120000|kept|"});
  const std::string full = std::string(297, 'x') + "\xEB\xA9\x94";  // 300 bytes, the last a Hangul syllable
  EXPECT_EQ(store_.UpdateMemo(full), 1) << store_.LastError();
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

// A bookmark beyond the recording's seconds would be stored but never shown: it is refused.
TEST_F(RecordingStoreTest, SecondsOutsideTheFlagsAreRefused) {
  Load(store_, card_.card(), Entry(), 10);
  for (const int second : {10, 50, -1}) {
    EXPECT_EQ(store_.AddBookmark(second), 0) << second;
    EXPECT_NE(store_.LastError().find("10 seconds"), std::string::npos) << store_.LastError();
  }
  EXPECT_TRUE(Rows(u"tramsol_tbl_rec_bookmark").empty());
  {
    CppSQLite3DB db;  // rows another tool wrote beyond the flags are passed over
    db.open(card_.path() / "DCIM/info");
    db.execQuery(u"INSERT INTO tramsol_tbl_rec_bookmark VALUES ('130101120000', '050', '')");
  }
  CRecordingStore reopened;
  Load(reopened, card_.card(), Entry(), 10);
  EXPECT_TRUE(Flagged(reopened).empty());
}

TEST_F(RecordingStoreTest, AddingABookmarkTwiceStoresOneRow) {
  Load(store_, card_.card(), Entry(), 10);
  EXPECT_EQ(store_.AddBookmark(4), 1);
  EXPECT_EQ(store_.AddBookmark(4), 1);
  EXPECT_EQ(Rows(u"tramsol_tbl_rec_bookmark"), std::vector<std::string>{"130101120000|004|"});
}

// A length from a damaged header must not size the tables.
TEST_F(RecordingStoreTest, TablesStopAtTheLongestRecordingThereCanBe) {
  Load(store_, card_.card(), Entry(), 2147483647);
  EXPECT_EQ(store_.BookmarkFlags().size(), static_cast<std::size_t>(kMaxRecordingSeconds));
  EXPECT_EQ(store_.TimelinePositions().size(), static_cast<std::size_t>(kMaxRecordingSeconds) + 1);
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
  // Every backup name taken: the file cannot be set aside.
  fs::create_directories(card_.path() / "DCIM/info.bak");
  for (int number = 1; number < 100; ++number)
    fs::create_directories(card_.path() / ("DCIM/info.bak" + std::to_string(number)));
  Load(store_, card_.card(), Entry(), 60);
  EXPECT_EQ(test::ReadBytes(card_.path() / "DCIM/info"), garbage);
  EXPECT_NE(store_.LastError().find("could not be backed up (too many backups already)"), std::string::npos)
      << store_.LastError();
  EXPECT_EQ(store_.AddBookmark(3), 0);
  EXPECT_EQ(store_.UpdateMemo("x"), 0);
  EXPECT_FALSE(store_.LastError().empty());
}

// However big the damaged file, it is set aside by a rename: the backup is the very file
// (no copy through memory, no room needed on a full card).
TEST_F(RecordingStoreTest, ADamagedFileIsSetAsideByRenaming) {
  const fs::path info = card_.WriteFile("DCIM/info", std::string(3000, 'G'));
  fs::resize_file(info, std::uintmax_t{1} << 30);  // sparse: a gigabyte of nothing costs nothing here
  struct stat before {};
  ASSERT_EQ(::stat(info.c_str(), &before), 0);
  {
    test::FullDisk disk(0);
    Load(store_, card_.card(), Entry(), 60);
  }
  struct stat after {};
  ASSERT_EQ(::stat((card_.path() / "DCIM/info.bak").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_size, before.st_size);
  EXPECT_EQ(store_.UpdateMemo("fresh"), 1) << store_.LastError();
  EXPECT_EQ(Rows(u"tramsol_tbl_rec_memo"), std::vector<std::string>{"130101120000|fresh|"});
}

// Our stores hold no trigger and no view. A file with one is not ours, whatever it would do
// (here: work for ever on every change), and is set aside like a damaged one at once.
TEST_F(RecordingStoreTest, AStoreWithTriggersOrViewsIsSetAside) {
  const std::u16string endless =
      u"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c";
  const std::vector<std::u16string> extras = {
      u"CREATE TRIGGER t AFTER INSERT ON tramsol_tbl_rec_memo BEGIN " + endless + u"; END",
      u"CREATE TRIGGER t BEFORE UPDATE ON tramsol_tbl_rec_bookmark BEGIN " + endless + u"; END",
      u"CREATE VIEW v AS " + endless};
  for (const std::u16string& extra : extras) {
    test::TempDir card;
    fs::create_directories(card.path() / "DCIM");
    {
      CppSQLite3DB db;
      db.open(card.path() / "DCIM/info");
      db.execQuery(store::kCreateBookmarkTable);
      db.execQuery(store::kCreateMemoTable);
      db.execQuery(extra);
    }
    std::vector<std::string> notices;
    CRecordingStore store;
    store.SetStoreAccess({.notice = [&](const std::string& text) { notices.push_back(text); }});
    Load(store, card.card(), Entry(), 60);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("is not one of the viewer's stores"), std::string::npos) << notices[0];
    EXPECT_TRUE(fs::exists(card.path() / "DCIM/info.bak"));
    EXPECT_EQ(store.UpdateMemo("fresh"), 1) << store.LastError();
    EXPECT_EQ(store.AddBookmark(3), 1) << store.LastError();
  }
}

// A backup never replaces an earlier one (or anything else of that name): the next free name
// is taken.
TEST_F(RecordingStoreTest, BackupsNeverOverwriteEarlierOnes) {
  card_.WriteFile("DCIM/info.bak", "older notes");
  fs::create_directories(card_.path() / "DCIM/info.bak1");
  card_.WriteFile("DCIM/info", std::string(3000, 'G'));
  std::vector<std::string> notices;
  store_.SetStoreAccess({.notice = [&](const std::string& text) { notices.push_back(text); }});
  Load(store_, card_.card(), Entry(), 60);
  EXPECT_EQ(test::ReadBytes(card_.path() / "DCIM/info.bak"), "older notes");
  EXPECT_EQ(test::ReadBytes(card_.path() / "DCIM/info.bak2"), std::string(3000, 'G'));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("info.bak2"), std::string::npos) << notices[0];
  EXPECT_EQ(store_.UpdateMemo("fresh"), 1);
}

// A real store cut short still starts like a database; SQLite finds the damage only when it
// reads the missing pages. It is recovered like a file that is no database at all.
TEST_F(RecordingStoreTest, AStoreCutShortIsRecovered) {
  {
    Load(store_, card_.card(), Entry(), 600);
    for (int second = 0; second < 600; ++second) ASSERT_EQ(store_.AddBookmark(second), 1);
    ASSERT_EQ(store_.UpdateMemo(std::string(250, 'm')), 1);
    store_.Close();
  }
  const std::string whole = test::ReadBytes(card_.path() / "DCIM/info");
  ASSERT_GT(whole.size(), 8192u);
  for (const int percent : {10, 50}) {
    test::TempDir card;
    const std::string cut = whole.substr(0, whole.size() * percent / 100);
    card.WriteFile("DCIM/info", cut);
    std::vector<std::string> notices;
    CRecordingStore store;
    store.SetStoreAccess({.notice = [&](const std::string& text) { notices.push_back(text); }});
    Load(store, card.card(), Entry(), 600);
    EXPECT_EQ(test::ReadBytes(card.path() / "DCIM/info.bak"), cut) << percent;
    EXPECT_EQ(notices.size(), 1u) << percent;
    EXPECT_EQ(store.UpdateMemo("fresh"), 1) << percent;
    EXPECT_EQ(store.AddBookmark(3), 1) << percent;
  }
}

// The text of the path stays on the card, the folder it names does not: nothing is written
// through a linked folder or a linked store file that leads off the card.
TEST_F(RecordingStoreTest, AStoreOffTheCardIsNotOpened) {
  test::TempDir outside;
  outside.WriteFile("info", "someone's file");
  fs::create_directory_symlink(outside.path(), card_.path() / "LINKED");
  fs::create_symlink(outside.path() / "info", card_.path() / "DCIM/info");
  for (const RecEntry& entry : {*MakeRecEntry("LINKED", "20130101_120000_IF.mp4"), Entry()}) {
    Load(store_, card_.card(), entry, 60);
    EXPECT_FALSE(store_.IsOpen());
    EXPECT_NE(store_.LastError().find("outside the card"), std::string::npos) << store_.LastError();
    EXPECT_EQ(store_.UpdateMemo("x"), 0);
  }
  EXPECT_EQ(test::ReadBytes(outside.path() / "info"), "someone's file");
  EXPECT_EQ(std::distance(fs::directory_iterator(outside.path()), {}), 1);
}

// Another program holding the write lock: every operation waits at most the bound in all,
// says that it waits, and then fails with a reason.
TEST_F(RecordingStoreTest, ALockedStoreIsWaitedForOnlyBrieflyAndReported) {
  Load(store_, card_.card(), Entry(), 60);
  store_.Close();
  CppSQLite3DB holder;
  holder.open(card_.path() / "DCIM/info");
  holder.execQuery(u"BEGIN EXCLUSIVE");
  int waits = 0;
  CRecordingStore store;
  store.SetStoreAccess({.lockWait = std::chrono::milliseconds(100), .notice = [&](const std::string&) { ++waits; }});
  const auto started = std::chrono::steady_clock::now();
  Load(store, card_.card(), Entry(), 60);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_NE(store.LastError().find("locked"), std::string::npos) << store.LastError();
  EXPECT_EQ(waits, 1);
  EXPECT_TRUE(fs::exists(card_.path() / "DCIM/info"));  // never mistaken for a damaged file
  EXPECT_FALSE(fs::exists(card_.path() / "DCIM/info.bak"));
  holder.execQuery(u"ROLLBACK");
  Load(store, card_.card(), Entry(), 60);
  ASSERT_TRUE(store.IsOpen()) << store.LastError();
  holder.execQuery(u"BEGIN EXCLUSIVE");
  EXPECT_EQ(store.UpdateMemo("x"), 0);
  EXPECT_NE(store.LastError().find("locked"), std::string::npos) << store.LastError();
  EXPECT_EQ(waits, 2);
  holder.execQuery(u"ROLLBACK");
  EXPECT_EQ(store.UpdateMemo("x"), 1);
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
    // A bookmark table of another layout: the select fails.
    db.execQuery(u"CREATE TABLE tramsol_tbl_rec_bookmark ( Second INTEGER )");
  }
  Load(store_, card_.card(), Entry(), 60);
  EXPECT_TRUE(store_.BookmarkFlags().empty());
  EXPECT_EQ(store_.AddBookmark(3), 0);
  // The reason is the store's layout, not the recording's length.
  EXPECT_EQ(store_.LastError().find("seconds"), std::string::npos) << store_.LastError();
  EXPECT_NE(store_.LastError().find("bookmarks cannot be read"), std::string::npos) << store_.LastError();
  EXPECT_NE(store_.LastError().find("not laid out as the viewer's stores are"), std::string::npos)
      << store_.LastError();
  EXPECT_EQ(store_.TimelinePositions().size(), 61u);
}

TEST_F(RecordingStoreTest, MissingFolderFailsQuietly) {
  Load(store_, card_.card(), *MakeRecEntry("NOPE", "20130101_120000_IF.mp4"), 60);
  EXPECT_FALSE(store_.IsOpen());
  EXPECT_NE(store_.LastError().find("NOPE/info cannot be opened: its folder is missing"), std::string::npos)
      << store_.LastError();
  EXPECT_EQ(store_.AddBookmark(1), 0);
  EXPECT_EQ(store_.UpdateMemo("x"), 0);
  EXPECT_FALSE(fs::exists(card_.path() / "NOPE"));
}

}  // namespace
}  // namespace vizo
