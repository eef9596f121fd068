#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "catalogue/FolderListing.h"
#include "catalogue/RecordingCatalogue.h"
#include "store/CppSQLite3DB.h"
#include "store/StoreSchema.h"
#include "support/FileBytes.h"
#include "support/StoreRows.h"
#include "support/TempDir.h"

namespace vizo {
namespace {

namespace fs = std::filesystem;

constexpr std::time_t kStamp = 1700000000;

class CatalogueTest : public testing::Test {
 protected:
  CRecordingCatalogue Scan() {
    CRecordingCatalogue catalogue(card_.card(), [] { return kStamp; });
    catalogue.LoadRecordings();
    return catalogue;
  }
  static std::vector<std::string> Titles(const CRecordingCatalogue& catalogue) {
    std::vector<std::string> titles;
    for (const auto& entry : catalogue.Table()) titles.push_back(entry.folderPrefix + entry.Title());
    return titles;
  }
  bool Exists(const std::string& relative) const { return fs::exists(card_.path() / relative); }

  test::TempDir card_;
};

TEST_F(CatalogueTest, OrdersByRecIdAcrossFolders) {
  card_.WriteFile("20130103_120000_IF.mp4");
  card_.WriteFile("DCIM/NORMAL/20130101_120000_IF.mp4");
  card_.WriteFile("DCIM/EVENT/20130102_080000_EF.mp4");
  card_.WriteFile("DCIM/EVENT/readme.txt");
  card_.WriteFile("a/b/c/H130101_090000_P.mp4");  // depth 3 is entered
  const auto catalogue = Scan();
  EXPECT_EQ(Titles(catalogue),
            (std::vector<std::string>{"a/b/c/H130101_090000_P.mp4", "DCIM/NORMAL/20130101_120000_IF.mp4",
                                      "DCIM/EVENT/20130102_080000_EF.mp4", "20130103_120000_IF.mp4"}));
  EXPECT_EQ(catalogue.Table()[0].kind, kKindParking);
  EXPECT_EQ(catalogue.Table()[2].kind, kKindEvent);
  EXPECT_EQ(catalogue.ScanStamp(), static_cast<int>(kStamp));
}

TEST_F(CatalogueTest, EqualRecIdsKeepTheOrderFound) {
  const std::vector<std::string> names = {"20130101_120000_IF.mp4", "20130101_120000_EF.mp4", "20130101_120000_PF.mp4",
                                          "130101_120000_IF.mp4"};
  for (const auto& name : names) card_.WriteFile("DCIM/" + name);
  std::vector<std::string> found;
  for (const auto& item : ListFolder(card_.path() / "DCIM").items) found.push_back("DCIM/" + item.name);
  EXPECT_EQ(Titles(Scan()), found);
}

TEST_F(CatalogueTest, DepthLimitStillCountsDeeperFolders) {
  card_.WriteFile("1/2/3/4/20130101_120000_IF.mp4");  // four levels down: not scanned
  card_.WriteFile("1/2/3/info", "stale");
  const auto catalogue = Scan();
  EXPECT_TRUE(catalogue.Table().empty());
  // Folder 3 holds folder 4, so it is not empty: its info stays, and nothing is removed.
  EXPECT_TRUE(Exists("1/2/3/info"));
  EXPECT_TRUE(Exists("1/2/3/4/20130101_120000_IF.mp4"));
}

TEST_F(CatalogueTest, LongFolderNamesAreSkippedByCharacterCount) {
  std::string hangul64;
  for (int i = 0; i < 64; ++i) hangul64 += "\xEB\xB8\x94";  // 64 characters, 192 bytes
  card_.WriteFile(hangul64 + "/20130101_120000_IF.mp4");
  card_.WriteFile(std::string(65, 'x') + "/20130102_120000_IF.mp4");
  EXPECT_EQ(Titles(Scan()), std::vector<std::string>{hangul64 + "/20130101_120000_IF.mp4"});
}

TEST_F(CatalogueTest, EmptyFoldersLoseTheirStoreAndAreRemoved) {
  fs::create_directories(card_.path() / "DCIM/EMPTY");
  card_.WriteFile("DCIM/ONLYINFO/info", "x");
  card_.WriteFile("DCIM/OTHER/notes.txt");
  card_.WriteFile("DCIM/OTHER/info", "x");
  card_.WriteFile("DCIM/REC/20130101_120000_IF.mp4");
  Scan();
  EXPECT_FALSE(Exists("DCIM/EMPTY"));
  EXPECT_FALSE(Exists("DCIM/ONLYINFO"));
  EXPECT_FALSE(Exists("DCIM/OTHER/info"));      // no recordings left: the store goes ...
  EXPECT_TRUE(Exists("DCIM/OTHER/notes.txt"));  // ... but the user's other files stay
  EXPECT_TRUE(Exists("DCIM/REC/20130101_120000_IF.mp4"));
}

TEST_F(CatalogueTest, ScanWithoutRecordingsTouchesNoStore) {
  card_.WriteFile("DCIM/notes.txt");
  const fs::path store = card_.WriteFile("DCIM/info", "not a database");
  card_.WriteFile("info", "");  // the card folder holds a subfolder, so its store stays
  const auto catalogue = Scan();
  EXPECT_TRUE(catalogue.Table().empty());
  EXPECT_FALSE(fs::exists(store));  // DCIM has no recording and no subfolder
  EXPECT_TRUE(Exists("info"));
  EXPECT_EQ(fs::file_size(card_.path() / "info"), 0u);
}

TEST_F(CatalogueTest, MissingCardFolderGivesAnEmptyTable) {
  CRecordingCatalogue catalogue(card_.card() + "nope/", [] { return kStamp; });
  EXPECT_EQ(catalogue.LoadRecordings(), 0);
}

TEST_F(CatalogueTest, ReadOnlyCardIsScannedWithoutChanges) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  card_.WriteFile("DCIM/20130101_120000_IF.mp4");
  fs::create_directories(card_.path() / "EMPTY");
  ::chmod(card_.path().c_str(), 0555);
  EXPECT_EQ(Titles(Scan()), std::vector<std::string>{"DCIM/20130101_120000_IF.mp4"});
  EXPECT_TRUE(Exists("EMPTY"));
  ::chmod(card_.path().c_str(), 0755);
}

// Rows of recordings that are gone are swept; the rest are stamped with the scan.
TEST_F(CatalogueTest, ScanStampsAndSweepsTheStores) {
  card_.WriteFile("DCIM/20130101_120000_IF.mp4");
  {
    CppSQLite3DB db;
    db.open(card_.path() / "DCIM/info");
    db.execQuery(store::kCreateBookmarkTable);
    db.execQuery(store::kCreateMemoTable);
    // Present recording, a vanished one with an old stamp, a vanished memo never stamped
    // (NULL), and a vanished bookmark added since the last scan (empty stamp).
    db.execQuery(u"INSERT INTO tramsol_tbl_rec_memo VALUES ('130101120000', 'here', '5')");
    db.execQuery(u"INSERT INTO tramsol_tbl_rec_memo VALUES ('130101130000', 'gone', '5')");
    db.execQuery(u"INSERT INTO tramsol_tbl_rec_memo VALUES ('130101140000', 'new', NULL)");
    db.execQuery(u"INSERT INTO tramsol_tbl_rec_bookmark VALUES ('130101120000', '005', '')");
    db.execQuery(u"INSERT INTO tramsol_tbl_rec_bookmark VALUES ('130101130000', '007', '5')");
    db.execQuery(u"INSERT INTO tramsol_tbl_rec_bookmark VALUES ('130101140000', '009', '')");
  }
  Scan();
  const auto rows = [&](std::u16string_view sql) { return test::QueryRows(card_.path() / "DCIM/info", sql); };
  EXPECT_EQ(rows(u"SELECT RecId, ReadId FROM tramsol_tbl_rec_memo ORDER BY RecId"),
            (std::vector<std::string>{"130101120000|1700000000", "130101140000|"}));
  EXPECT_EQ(rows(u"SELECT RecId, ReadId FROM tramsol_tbl_rec_bookmark ORDER BY RecId"),
            (std::vector<std::string>{"130101120000|1700000000"}));
}

// The folder the user chose stays, with its store, however empty it is and however often
// it is scanned.
TEST_F(CatalogueTest, TheCardFolderAndItsStoreAreNeverRemoved) {
  for (const bool withStore : {false, true}) {
    test::TempDir card;
    if (withStore) card.WriteFile("info", "notes");
    fs::create_directories(card.path() / "DCIM/EMPTY");
    for (int scan = 0; scan < 3; ++scan) {
      CRecordingCatalogue catalogue(card.card(), [] { return kStamp; });
      EXPECT_EQ(catalogue.LoadRecordings(), 0);
    }
    EXPECT_TRUE(fs::is_directory(card.path())) << withStore;
    EXPECT_FALSE(fs::exists(card.path() / "DCIM")) << withStore;  // below it the scan still tidies
    EXPECT_EQ(fs::exists(card.path() / "info"), withStore);
  }
}

// Symbolic links are never followed into folders: nothing through them is listed twice, and
// nothing they lead to (on the card or off it) is deleted.
TEST_F(CatalogueTest, LinkedFoldersAreNeitherEnteredNorTidied) {
  test::TempDir outside;
  outside.WriteFile("elsewhere/info", "someone's file");
  fs::create_directories(outside.path() / "elsewhere/empty");
  outside.WriteFile("elsewhere/sub/info", "x");
  card_.WriteFile("DCIM/20130101_120000_IF.mp4");
  fs::create_directory_symlink(outside.path() / "elsewhere", card_.path() / "link");
  fs::create_directory_symlink(".", card_.path() / "DCIM/self");
  fs::create_directory_symlink("..", card_.path() / "DCIM/up");
  fs::create_directory_symlink(card_.path() / "DCIM", card_.path() / "again");
  EXPECT_EQ(Titles(Scan()), std::vector<std::string>{"DCIM/20130101_120000_IF.mp4"});
  EXPECT_EQ(test::ReadBytes(outside.path() / "elsewhere/info"), "someone's file");
  EXPECT_TRUE(fs::exists(outside.path() / "elsewhere/empty"));
  EXPECT_TRUE(fs::exists(outside.path() / "elsewhere/sub/info"));
  EXPECT_TRUE(fs::is_symlink(card_.path() / "link"));
}

// A linked recording file is listed only when it leads to a regular file inside the card
// that is not listed already.
TEST_F(CatalogueTest, LinkedRecordingFiles) {
  test::TempDir outside;
  outside.WriteFile("20130109_120000_IF.mp4");
  card_.WriteFile("DCIM/20130101_120000_IF.mp4");
  card_.WriteFile("a/b/c/d/20130102_120000_IF.mp4");  // too deep to be scanned itself
  fs::create_directories(card_.path() / "LINKS");
  fs::create_directories(card_.path() / "DIRS/20130104_120000_IF.mp4");
  const auto link = [&](const fs::path& target, const std::string& name) {
    fs::create_symlink(target, card_.path() / "LINKS" / name);
  };
  link("../DCIM/20130101_120000_IF.mp4", "20130103_120000_IF.mp4");     // the same file again
  link("../a/b/c/d/20130102_120000_IF.mp4", "20130102_130000_IF.mp4");  // only reachable here
  link(outside.path() / "20130109_120000_IF.mp4", "20130109_120000_IF.mp4");
  link("../DIRS/20130104_120000_IF.mp4", "20130104_120000_IF.mp4");  // a folder
  link("../DCIM/missing.mp4", "20130105_120000_IF.mp4");
  EXPECT_EQ(Titles(Scan()), (std::vector<std::string>{"DCIM/20130101_120000_IF.mp4", "LINKS/20130102_130000_IF.mp4"}));
}

TEST_F(CatalogueTest, NonRegularFilesAreNotRecordings) {
  card_.WriteFile("DCIM/20130101_120000_IF.mp4");
  ASSERT_EQ(::mkfifo((card_.path() / "DCIM/20130102_120000_IF.mp4").c_str(), 0600), 0);
  EXPECT_EQ(Titles(Scan()), std::vector<std::string>{"DCIM/20130101_120000_IF.mp4"});
}

// A folder that could not be read completely may hold recordings the scan did not see: its
// store keeps every row, and neither it nor its parents are removed.
TEST_F(CatalogueTest, AFolderReadOnlyInPartIsLeftAlone) {
  card_.WriteFile("DCIM/20130101_120000_IF.mp4");
  card_.WriteFile("DCIM/PART/20130102_120000_IF.mp4");
  {
    CppSQLite3DB db;
    db.open(card_.path() / "DCIM/PART/info");
    db.execQuery(store::kCreateMemoTable);
    db.execQuery(u"INSERT INTO tramsol_tbl_rec_memo VALUES ('130102130000', 'unseen', '5')");
  }
  card_.WriteFile("EMPTYISH/info", "x");
  for (const std::string unread : {"DCIM/PART", "EMPTYISH", ""}) {
    const auto lister = [&](const std::string& path) {
      FolderListing listing = ListFolder(path);
      if (path == card_.card() + unread) listing.complete = false;
      return listing;
    };
    CRecordingCatalogue catalogue(
        card_.card(), [] { return kStamp; }, lister);
    catalogue.LoadRecordings();
    EXPECT_EQ(catalogue.UnreadFolders(), std::vector<std::string>{unread});
    EXPECT_EQ(test::QueryRows(card_.path() / "DCIM/PART/info", u"SELECT RecMemo FROM tramsol_tbl_rec_memo"),
              std::vector<std::string>{"unseen"})
        << unread;
    EXPECT_EQ(Exists("EMPTYISH/info"), unread == "EMPTYISH") << unread;  // tidied only when read completely
    card_.WriteFile("EMPTYISH/info", "x");
  }
}

}  // namespace
}  // namespace vizo
