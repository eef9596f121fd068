/*
 * Runs the stamping and sweeping of a card folder's store against real SQLite files in a temporary
 * folder, then reads the tables back to see what happened. Seed builds the store, the calls under
 * test work on the file by its folder, and Ids turns the result into comparable text. The later
 * tests cover a store that is absent, incomplete, carries a trigger or is not a database.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "store/CppSQLite3DB.h"
#include "store/StoreMaintenance.h"
#include "store/StoreSchema.h"
#include "support/StoreRows.h"
#include "support/TempDir.h"

namespace vizo {
namespace {

class StoreMaintenanceTest : public testing::Test {
 protected:
  // The stamps cover three cases: a number, NULL and the empty string. Recording 000000000001 has
  // '10' in the memo table but '' in the bookmark table, so its bookmark survives a sweep only if
  // it was stamped first.
  void Seed() {
    CppSQLite3DB db;
    db.open(card_.path() / "info");
    db.execQuery(store::kCreateBookmarkTable);
    db.execQuery(store::kCreateMemoTable);
    db.execQuery(u"INSERT INTO tramsol_tbl_rec_memo VALUES ('000000000001', 'a', '10')");
    db.execQuery(u"INSERT INTO tramsol_tbl_rec_memo VALUES ('000000000002', 'b', NULL)");
    db.execQuery(u"INSERT INTO tramsol_tbl_rec_memo VALUES ('000000000003', 'c', '')");
    db.execQuery(u"INSERT INTO tramsol_tbl_rec_bookmark VALUES ('000000000001', '001', '')");
    db.execQuery(u"INSERT INTO tramsol_tbl_rec_bookmark VALUES ('000000000002', '002', NULL)");
  }
  // Gives one "RecId|ReadId" string per row. A NULL stamp and an empty one both print as nothing
  // after the bar, and the ordering keeps the vector comparisons stable.
  std::vector<std::string> Ids(const char16_t* table) {
    return test::QueryRows(card_.path() / "info",
                           std::u16string(u"SELECT RecId, ReadId FROM ") + table + u" ORDER BY RecId");
  }
  test::TempDir card_;
};

TEST_F(StoreMaintenanceTest, OneByOneAndBatchedEndAlike) {
  Seed();
  StampRecording(card_.card(), "", 1.0, 20);
  SweepFolder(card_.card(), "", 20);
  const auto memo = Ids(u"tramsol_tbl_rec_memo");
  const auto bookmarks = Ids(u"tramsol_tbl_rec_bookmark");
  // NULL stamps are never swept; empty ones are.
  EXPECT_EQ(memo, (std::vector<std::string>{"000000000001|20", "000000000002|"}));
  EXPECT_EQ(bookmarks, (std::vector<std::string>{"000000000001|20", "000000000002|"}));

  // Start again from a new file, or the batched call would meet rows already stamped and swept,
  // and equal results would prove nothing.
  std::filesystem::remove(card_.path() / "info");
  Seed();
  const std::string ids[] = {"000000000001"};
  StampAndSweepFolder(card_.card(), "", ids, 20);
  EXPECT_EQ(Ids(u"tramsol_tbl_rec_memo"), memo);
  EXPECT_EQ(Ids(u"tramsol_tbl_rec_bookmark"), bookmarks);
}

TEST_F(StoreMaintenanceTest, NoStoreFileIsCreated) {
  StampRecording(card_.card(), "", 1.0, 20);
  SweepFolder(card_.card(), "DCIM", 20);
  const std::string ids[] = {"000000000001"};
  StampAndSweepFolder(card_.card(), "", ids, 20);
  EXPECT_FALSE(std::filesystem::exists(card_.path() / "info"));
}

TEST_F(StoreMaintenanceTest, HalfBrokenStoreIsRolledBack) {
  {
    CppSQLite3DB db;  // only the memo table: stamping the bookmark table fails
    db.open(card_.path() / "info");
    db.execQuery(store::kCreateMemoTable);
    db.execQuery(u"INSERT INTO tramsol_tbl_rec_memo VALUES ('000000000001', 'a', '10')");
    db.execQuery(u"INSERT INTO tramsol_tbl_rec_memo VALUES ('000000000009', 'z', '10')");
  }
  const std::string ids[] = {"000000000001"};
  StampAndSweepFolder(card_.card(), "", ids, 20);
  // Row 1 still at 10 rather than 20 shows that the memo stamp was undone with the failed bookmark
  // step; row 9 shows that no sweep was kept.
  EXPECT_EQ(Ids(u"tramsol_tbl_rec_memo"), (std::vector<std::string>{"000000000001|10", "000000000009|10"}));
  // And the file is left usable: no transaction hangs open.
  CppSQLite3DB db;
  db.open(card_.path() / "info");
  // An immediate transaction asks for the write lock at once, so a transaction left open by
  // another connection would make this throw.
  EXPECT_NO_THROW(db.execQuery(u"begin immediate"));
}

// A trigger that would work for ever on the stamp: the scan neither runs it nor waits.
TEST_F(StoreMaintenanceTest, AStoreWithATriggerIsLeftAlone) {
  Seed();
  {
    CppSQLite3DB db;
    db.open(card_.path() / "info");
    db.execQuery(
        u"CREATE TRIGGER t BEFORE UPDATE ON tramsol_tbl_rec_memo BEGIN WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL "
        u"SELECT x + 1 FROM c) SELECT count(*) FROM c; END");
  }
  const auto before = Ids(u"tramsol_tbl_rec_memo");
  const std::string ids[] = {"000000000001"};
  const auto started = std::chrono::steady_clock::now();
  // Refused before anything runs: far sooner than a statement's limit.
  EXPECT_FALSE(
      StampAndSweepFolder(card_.card(), "", ids, 20, {.statementLimit = std::chrono::seconds(60), .notice = {}}));
  // The bound is half the 60 second statement limit, so a run that started the endless trigger and
  // was stopped by the limit would fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
  EXPECT_EQ(Ids(u"tramsol_tbl_rec_memo"), before);
}

TEST_F(StoreMaintenanceTest, DamagedStoreIsLeftAlone) {
  // 2048 bytes of 'Z' lack the SQLite file header, so this cannot be opened as a database.
  const auto path = card_.WriteFile("info", std::string(2048, 'Z'));
  const std::string ids[] = {"000000000001"};
  StampAndSweepFolder(card_.card(), "", ids, 20);
  EXPECT_EQ(std::filesystem::file_size(path), 2048u);
}

}  // namespace
}  // namespace vizo
