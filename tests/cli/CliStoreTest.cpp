#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "store/CppSQLite3DB.h"
#include "support/CaseName.h"
#include "support/CliRunner.h"
#include "support/FileBytes.h"
#include "support/StoreRows.h"
#include "support/TempDir.h"

namespace vizo::test {
namespace {

namespace fs = std::filesystem;

TEST(CliScan, PrintsTheTableInOrder) {
  TempDir card;
  card.WriteFile("DCIM/EVENT/20130102_080000_EF.mp4");
  card.WriteFile("DCIM/NORMAL/20130101_120000_IF.mp4");
  card.WriteFile("REC_2013_01_01_12_00_00_F.avi");
  // A folder that holds nothing but its info store counts as empty, so the scan removes both.
  card.WriteFile("DCIM/EMPTY/info");
  const CliResult result = RunCli({"scan", card.path().string()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // Rows are ordered by RecId as a number, not by date. The REC_ name keeps its four-digit year
  // and gives 20130101120000, which sorts after 130102080000 although its recording is a day
  // older. Its empty third field is the prefix of a file lying directly in the card folder.
  EXPECT_EQ(result.out,
            "130101120000\t0\tDCIM/NORMAL/\t20130101_120000_IF\tmp4\n"
            "130102080000\t1\tDCIM/EVENT/\t20130102_080000_EF\tmp4\n"
            "20130101120000\t0\t\tREC_2013_01_01_12_00_00_F\tavi\n");
  EXPECT_FALSE(std::filesystem::exists(card.path() / "DCIM/EMPTY"));  // the scan tidies as the viewer's does
}

TEST(CliScan, OtherCamerasLinesCarryFamilyCamerasStartAndRearFile) {
  TempDir card;
  card.WriteFile("DCIM/20260628_133416_IF.mp4");
  card.WriteFile("DCIM/Movie/2026_0628_133416_0001F.MP4");
  card.WriteFile("DCIM/Movie/2026_0628_133416_0002R.MP4");
  card.WriteFile("DCIM/Movie/2026_0628_133516_0003R.MP4");
  card.WriteFile("Record/20260628_133616_EF.mp4");
  const CliResult result = RunCli({"scan", card.path().string()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out,
            "260628133416\t0\tDCIM/\t20260628_133416_IF\tmp4\n"  // ours: unchanged
            "260628133416\t0\tDCIM/Movie/\t2026_0628_133416_0001F\tMP4\tnovatek\tboth\t2026-06-28 13:34:16\t"
            "DCIM/Movie/2026_0628_133416_0002R.MP4\n"
            "260628133516\t0\tDCIM/Movie/\t2026_0628_133516_0003R\tMP4\tnovatek\trear\t2026-06-28 13:35:16\t\n"
            "260628133616\t1\tRecord/\t20260628_133616_EF\tmp4\tblackvue\tfront\t2026-06-28 13:36:16\t\n");
  // An offset moves every start and gives our own lines the same fields.
  const CliResult moved = RunCli({"scan", card.path().string(), "--time-offset=-0:30"});
  EXPECT_EQ(moved.exitCode, 0) << moved.err;
  EXPECT_NE(moved.out.find("\tvizo\tboth\t2026-06-28 13:04:16\t\n"), std::string::npos) << moved.out;
  EXPECT_NE(moved.out.find("\tnovatek\trear\t2026-06-28 13:05:16\t\n"), std::string::npos) << moved.out;
  EXPECT_EQ(RunCli({"scan", card.path().string(), "--time-offset", "25:00"}).exitCode, 2);
}

TEST(CliTimeOffset, StoresAndPrintsTheCardsOffset) {
  TempDir card;
  card.WriteFile("DCIM/20260628_133416_IF.mp4");
  const CliResult none = RunCli({"time-offset", card.path().string()});
  EXPECT_EQ(none.exitCode, 0) << none.err;
  EXPECT_EQ(none.out, "+0:00:00\n");
  const CliResult set = RunCli({"time-offset", card.path().string(), "--set=-1:30"});
  EXPECT_EQ(set.exitCode, 0) << set.err;
  EXPECT_EQ(set.out, "-1:30:00\n");
  // Kept in the run's own settings file under the card's hashed key.
  const std::string ini = ReadBytes(set.ConfigHome() / "vizoviewer" / "vizoviewer.ini");
  EXPECT_NE(ini.find("TIME_OFFSET_"), std::string::npos) << ini;
  EXPECT_NE(ini.find("=-5400"), std::string::npos) << ini;
  EXPECT_EQ(ini.find(card.path().filename().string()), std::string::npos) << ini;
  EXPECT_EQ(RunCli({"time-offset", card.path().string(), "--set", "soon"}).exitCode, 2);
  EXPECT_EQ(RunCli({"time-offset", (card.path() / "missing").string()}).exitCode, 2);
}

// Permission bits do not bind the superuser (CI runs as root); the catalogue's tests run the
// same path through a listing that fails.
TEST(CliScan, AnUnreadableCardIsUnreadableInput) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not bind the superuser";
  TempDir card;
  card.WriteFile("DCIM/20130101_120000_IF.mp4");
  card.WriteFile("LOCKED/20130102_120000_IF.mp4");
  ::chmod((card.path() / "LOCKED").c_str(), 0);
  // A locked subfolder costs only its own recordings: the scan still succeeds and names the folder
  // on the error stream.
  const CliResult sub = RunCli({"scan", card.path().string()});
  EXPECT_EQ(sub.exitCode, 0);
  EXPECT_NE(sub.err.find("LOCKED"), std::string::npos) << sub.err;
  ::chmod((card.path() / "LOCKED").c_str(), 0755);
  ::chmod(card.path().c_str(), 0);
  // LOCKED had to be reopened before the card was closed, because nothing below a folder of mode 0
  // can be reached by path. This run therefore fails on the card folder alone, which ends in exit
  // 2 instead of a warning.
  const CliResult whole = RunCli({"scan", card.path().string()});
  ::chmod(card.path().c_str(), 0755);
  EXPECT_EQ(whole.exitCode, 2);
  EXPECT_NE(whole.err.find("cannot read"), std::string::npos) << whole.err;
}

TEST(CliScan, LinksNeverLeadTheScanOffTheCard) {
  TempDir card, outside;
  card.WriteFile("DCIM/20130101_120000_IF.mp4");
  outside.WriteFile("elsewhere/info", "kept");
  fs::create_directories(outside.path() / "elsewhere/empty");
  fs::create_directory_symlink(outside.path() / "elsewhere", card.path() / "link");
  // Followed, self and up would lead back into DCIM and list the recording again under longer
  // prefixes. The exact one-row output below rules that out.
  fs::create_directory_symlink(".", card.path() / "DCIM/self");
  fs::create_directory_symlink("..", card.path() / "DCIM/up");
  const CliResult result = RunCli({"scan", card.path().string()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "130101120000\t0\tDCIM/\t20130101_120000_IF\tmp4\n");
  EXPECT_TRUE(fs::exists(outside.path() / "elsewhere/info"));
  EXPECT_TRUE(fs::exists(outside.path() / "elsewhere/empty"));
}

TEST(CliMemo, SetThenShow) {
  TempDir card;
  card.WriteFile("DCIM/20130101_120000_IF.mp4");
  const std::string card_ = card.path().string(), rec = "DCIM/20130101_120000_IF.mp4";
  // With no memo stored, the command prints an empty line.
  EXPECT_EQ(RunCli({"memo", card_, rec}).out, "\n");
  // The apostrophe would end an SQL string literal early if the text were put into a statement
  // unescaped.
  const CliResult set = RunCli({"memo", card_, rec, "--set", "Tom's commute"});
  EXPECT_EQ(set.exitCode, 0) << set.err;
  EXPECT_EQ(set.out, "Tom's commute\n");
  EXPECT_EQ(RunCli({"memo", card_, rec}).out, "Tom's commute\n");
}

// Front-and-rear or normal-and-event files of the same second are two recordings: each keeps
// its own memo and bookmarks, also through a scan that stamps and sweeps their store.
TEST(CliMemo, RecordingsOfTheSameSecondKeepTheirOwnNotes) {
  TempDir card;
  // All three names give RecId 261215081500: the first two drop the century from 20261215, the
  // third starts with 261215. Rows keyed by that number alone would be shared between them.
  const std::vector<std::string> recs = {"DCIM/20261215_081500_IF.mp4", "DCIM/20261215_081500_EF.mp4",
                                         "DCIM/261215_081500_PF.mp4"};
  for (const std::string& rec : recs) card.WriteFile(rec);
  const std::string card_ = card.path().string();
  // Gives the recordings the bookmarks 10, 11 and 12, so that a mix-up shows in the output.
  const auto second = [](std::size_t i) { return std::to_string(10 + i); };
  for (std::size_t i = 0; i < recs.size(); ++i) {
    ASSERT_EQ(RunCli({"memo", card_, recs[i], "--set", "memo of " + recs[i]}).exitCode, 0);
    ASSERT_EQ(RunCli({"bookmarks", card_, recs[i], "--duration", "60", "--add", second(i)}).exitCode, 0);
  }
  ASSERT_EQ(RunCli({"scan", card_}).exitCode, 0);
  for (std::size_t i = 0; i < recs.size(); ++i) {
    EXPECT_EQ(RunCli({"memo", card_, recs[i]}).out, "memo of " + recs[i] + "\n");
    EXPECT_EQ(RunCli({"bookmarks", card_, recs[i], "--duration", "60"}).out, second(i) + "\n");
  }
}

TEST(CliMemo, TheWindowsLimitAndTextOnly) {
  TempDir card;
  // The recording file itself is not created. A valid recording name in an existing folder is
  // enough for a memo.
  const std::string card_ = card.path().string(), rec = "20130101_120000_IF.mp4";
  ASSERT_EQ(RunCli({"memo", card_, rec, "--set", "short"}).exitCode, 0);
  // One text is far over the limit of 300, the other holds the byte FF, which cannot occur in
  // UTF-8.
  for (const auto& [text, reason] : std::vector<std::pair<std::string, std::string>>{
           {std::string(10000, 'x'), "at most 300"}, {"bad \xFF byte", "not valid UTF-8"}}) {
    const CliResult result = RunCli({"memo", card_, rec, "--set", text});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(reason), std::string::npos) << result.err;
  }
  // A refused text must leave the earlier memo in place.
  EXPECT_EQ(RunCli({"memo", card_, rec}).out, "short\n");
}

// Names that carry a tab or line end cannot forge fields or rows of the table.
TEST(CliScan, ControlCharactersInNamesAreEscaped) {
  TempDir card;
  card.WriteFile("a\tb\nc/20130101_120000_IF.mp4");
  // A backslash is doubled, so a folder name with a real backslash followed by t cannot be
  // mistaken for an escaped tab.
  card.WriteFile("x\\y/20130101_120001_IF.mp4");
  const CliResult result = RunCli({"scan", card.path().string()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out,
            "130101120000\t0\ta\\tb\\nc/\t20130101_120000_IF\tmp4\n"
            "130101120001\t0\tx\\\\y/\t20130101_120001_IF\tmp4\n");
}

TEST(CliBookmarks, AddsAndRemovesInCommandLineOrder) {
  TempDir card;
  const std::string card_ = card.path().string(), rec = "20130101_120000_IF.mp4";
  // The options take effect from left to right: 5 is added and removed again, then 125 and 7 are
  // added. If removals ran first, 5 would survive. The output is in ascending order, not in the
  // order of adding.
  const CliResult result = RunCli(
      {"bookmarks", card_, rec, "--duration", "200", "--add", "5", "--remove", "5", "--add", "125", "--add", "7"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "7\n125\n");
  // Percent mode (no duration): only seconds below 100 have flags.
  EXPECT_EQ(RunCli({"bookmarks", card_, rec}).out, "7\n");
}

struct UsageCase {
  std::vector<std::string> args;
  int exitCode;
};

class CliUsageTest : public testing::TestWithParam<UsageCase> {};

TEST_P(CliUsageTest, ExitCodes) {
  TempDir card;
  card.WriteFile("DCIM/notes.txt");
  std::vector<std::string> args;
  // CARD stands for the temporary folder, whose path is not known when the case table is built.
  for (const auto& arg : GetParam().args) args.push_back(arg == "CARD" ? card.path().string() : arg);
  const CliResult result = RunCli(args);
  EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.err;
  // Failures must explain themselves on the error stream; a successful run is not required to
  // leave it empty.
  if (GetParam().exitCode != 0) {
    EXPECT_FALSE(result.err.empty());
  }
}

// The two cases with exit 1 are valid requests that fail when carried out. With a duration of 9
// the seconds run from 0 to 8, so adding 9 is just past the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliUsageTest,
    testing::Values(UsageCase{{"scan", "/nonexistent/card"}, 2}, UsageCase{{"scan"}, 2}, UsageCase{{"nonsense"}, 2},
                    UsageCase{{}, 2}, UsageCase{{"scan", "--help"}, 0},
                    UsageCase{{"memo", "CARD", "DCIM/notes.txt"}, 2},                  // not a recording name
                    UsageCase{{"memo", "CARD", "../20130101_120000_IF.mp4"}, 2},       // outside the card
                    UsageCase{{"memo", "CARD", "MISSING/20130101_120000_IF.mp4"}, 1},  // no folder for a store
                    UsageCase{{"bookmarks", "CARD", "20130101_120000_IF.mp4", "--add", "x"}, 2},
                    UsageCase{{"bookmarks", "CARD", "20130101_120000_IF.mp4", "--duration", "-3"}, 2},
                    UsageCase{{"bookmarks", "CARD", "20130101_120000_IF.mp4", "--duration", "2147483647"}, 2},
                    UsageCase{{"bookmarks", "CARD", "20130101_120000_IF.mp4", "--duration", "9", "--add", "9"}, 1},
                    UsageCase{{"scan", "CARD", "--lock-wait", "-1"}, 2}),
    test::NameBy([](const UsageCase& c) { return test::JoinCase(c.args); }));

// Every store failure ends in a reason the user can act on.
TEST(CliStore, FailuresSayWhy) {
  TempDir card;
  const std::string card_ = card.path().string();
  const CliResult missing = RunCli({"memo", card_, "MISSING/20130101_120000_IF.mp4"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("MISSING/info cannot be opened: its folder is missing"), std::string::npos) << missing.err;
  {
    // The inner scope destroys this connection before the commands use the file.
    CppSQLite3DB db;  // a store of another program, with tables of other columns
    db.open(card.path() / "info");
    db.execQuery(u"CREATE TABLE tramsol_tbl_rec_bookmark ( Second INTEGER )");
    db.execQuery(u"CREATE TABLE tramsol_tbl_rec_memo ( Text TEXT )");
  }
  const CliResult other = RunCli({"bookmarks", card_, "20130101_120000_IF.mp4", "--duration", "60", "--add", "5"});
  EXPECT_EQ(other.exitCode, 1);
  // A layout failure must not be blamed on the bookmark's position, whose message speaks of the
  // recording's seconds.
  EXPECT_EQ(other.err.find("seconds"), std::string::npos) << other.err;
  EXPECT_NE(other.err.find("not laid out as the viewer's stores are"), std::string::npos) << other.err;
  const CliResult memo = RunCli({"memo", card_, "20130101_120000_IF.mp4", "--set", "x"});
  EXPECT_EQ(memo.exitCode, 1);
  EXPECT_NE(memo.err.find("not laid out as the viewer's stores are (no such column"), std::string::npos) << memo.err;
}

TEST(CliBookmarks, ANonNumberIsReportedAsSuch) {
  TempDir card;
  const CliResult result = RunCli({"bookmarks", card.path().string(), "20130101_120000_IF.mp4", "--add", "abc"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("expected a whole number of seconds from 0 to 86400, not 'abc'"), std::string::npos)
      << result.err;
  // Fails if much more than the one sentence is printed, such as a whole usage text.
  EXPECT_LT(result.err.size(), 200u);
}

TEST(CliBookmarks, AddingTwiceKeepsOneRowAndSecondsBeyondTheEndAreRefused) {
  TempDir card;
  const std::string card_ = card.path().string(), rec = "20130101_120000_IF.mp4";
  // Ten seconds allow 0 to 9, so the last add is refused and sets exit 1. The earlier 3 is still
  // stored and printed.
  const CliResult result =
      RunCli({"bookmarks", card_, rec, "--duration", "10", "--add", "3", "--add", "3", "--add", "10"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "3\n");
  EXPECT_NE(result.err.find("not within the recording's 10 seconds"), std::string::npos) << result.err;
  // Reads the store directly, since the printed list alone might hide a duplicate row. Seconds are
  // stored as three-digit text, 3 as 003.
  EXPECT_EQ(QueryRows(card.path() / "info", u"SELECT TimeIndex FROM tramsol_tbl_rec_bookmark"),
            std::vector<std::string>{"003"});
}

// A linked folder whose path text stays on the card while the folder lies elsewhere: nothing
// is written there, and the older backup there stays as it was.
TEST(CliMemo, ALinkedFolderOffTheCardIsRefused) {
  TempDir card, outside;
  outside.WriteFile("info", "their store");
  outside.WriteFile("info.bak", "their backup");
  fs::create_directory_symlink(outside.path(), card.path() / "LINK");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"memo", card.path().string(), "LINK/20130101_120000_IF.mp4", "--set", "x"},
        {"bookmarks", card.path().string(), "LINK/20130101_120000_IF.mp4", "--add", "1"}}) {
    const CliResult result = RunCli(args);
    EXPECT_EQ(result.exitCode, 2) << args[0];
    EXPECT_NE(result.err.find("inside the card"), std::string::npos) << result.err;
  }
  // Neither text is a database, so a command that opened this store could set it aside as damaged
  // and overwrite info.bak. Comparing both files catches that.
  EXPECT_EQ(ReadBytes(outside.path() / "info"), "their store");
  EXPECT_EQ(ReadBytes(outside.path() / "info.bak"), "their backup");
}

// Another program holds the store's write lock: the commands wait only as long as asked,
// say so while they wait, and end with exit 1 naming what was not done.
TEST(CliStore, ALockedStoreIsReportedAfterABoundedWait) {
  TempDir card;
  card.WriteFile("DCIM/20130101_120000_IF.mp4");
  const std::string card_ = card.path().string(), rec = "DCIM/20130101_120000_IF.mp4";
  // Creates the store, so there is something to lock, and a known memo to compare with at the end.
  ASSERT_EQ(RunCli({"memo", card_, rec, "--set", "before"}).exitCode, 0);
  CppSQLite3DB holder;
  holder.open(card.path() / "DCIM/info");
  // Takes the lock at once instead of at a first write, and keeps it while both commands run.
  holder.execQuery(u"BEGIN EXCLUSIVE");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"memo", card_, rec, "--set", "after"}, {"scan", card_}}) {
    std::vector<std::string> withWait = args;
    withWait.insert(withWait.end(), {"--lock-wait", "0.2"});
    const CliResult result = RunCli(withWait);
    EXPECT_EQ(result.exitCode, 1) << args[0];
    EXPECT_NE(result.err.find("waiting for another program"), std::string::npos) << result.err;
    // The scan reports the stamping it could not do, while memo reports the lock itself.
    EXPECT_NE(result.err.find(args[0] == "scan" ? "could not be stamped" : "locked"), std::string::npos) << result.err;
  }
  // The lock has to go before the memo is read back. Finding the old text then shows that the
  // refused write left nothing behind.
  holder.execQuery(u"ROLLBACK");
  EXPECT_EQ(RunCli({"memo", card_, rec}).out, "before\n");
}

TEST(CliMemo, ADamagedStoreIsSetAsideAndSaidSo) {
  TempDir card;
  // These bytes lack the header an SQLite file starts with, so the store cannot be read as a
  // database.
  card.WriteFile("DCIM/info", std::string(2000, 'G'));
  const CliResult result = RunCli({"memo", card.path().string(), "DCIM/20130101_120000_IF.mp4", "--set", "new"});
  // Damage does not stop the command: it succeeds, with a warning on the error stream, and the old
  // bytes are kept unchanged in info.bak.
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.err.find("was damaged"), std::string::npos) << result.err;
  EXPECT_EQ(ReadBytes(card.path() / "DCIM/info.bak"), std::string(2000, 'G'));
}

}  // namespace
}  // namespace vizo::test
