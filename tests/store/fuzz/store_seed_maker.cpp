// Makes the seed stores of the store-open fuzzer in a folder: a store the viewer wrote, with
// rows of the fuzzed recording and another one, and the ways such files turn up damaged or
// foreign on a card (cut short, a page overwritten, a broken header, tables of another
// layout, a trigger or a view, a journal mode of its own, a memo that is not UTF-8 ...).
// Usage: store_seed_maker FOLDER

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "StoreFuzzCard.h"
#include "catalogue/RecordingName.h"
#include "store/RecordingStore.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

Bytes ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteSeed(const fs::path& folder, const std::string& name, const Bytes& bytes) {
  std::ofstream(folder / name, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}

// Runs statements on a store file with SQLite itself; false (and a message) on failure.
bool Run(const fs::path& file, const std::vector<std::string>& statements) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK;
  for (const std::string& sql : statements) {
    if (!ok) break;
    char* message = nullptr;
    ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok) std::fprintf(stderr, "store_seed_maker: %s: %s\n", sql.c_str(), message ? message : "failed");
    sqlite3_free(message);
  }
  sqlite3_close(db);
  return ok;
}

// A store as the viewer leaves it, with the page size given (512 keeps the seeds small).
Bytes ViewerStore(const fs::path& work, int pageSize) {
  const fs::path card = work / ("card" + std::to_string(pageSize));
  fs::create_directories(card);
  if (!Run(card / "info", {"PRAGMA page_size=" + std::to_string(pageSize), "VACUUM"})) return {};
  for (const char* name : {vizo::fuzz::kFuzzRecording, "20130101_120100_IF.mp4"}) {
    const auto entry = vizo::MakeRecEntry("", name);
    vizo::CRecordingStore store;
    store.LoadStore(card.string() + "/", entry->folderPrefix, entry->StoreKey(), vizo::fuzz::kFuzzSeconds);
    store.AddBookmark(3);
    store.AddBookmark(17);
    store.UpdateMemo("memo of " + std::string(name));
    store.Close();
  }
  return ReadAll(card / "info");
}

// A copy of the viewer's store changed by SQLite statements.
Bytes Changed(const fs::path& work, const Bytes& store, const std::string& name,
              const std::vector<std::string>& statements) {
  const fs::path file = work / name;
  WriteSeed(work, name, store);
  return Run(file, statements) ? ReadAll(file) : Bytes();
}

Bytes Overwritten(Bytes bytes, std::size_t at, const Bytes& with) {
  if (at < bytes.size()) bytes.replace(at, std::min(with.size(), bytes.size() - at), with, 0);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: store_seed_maker FOLDER\n");
    return 2;
  }
  const fs::path out(argv[1]);
  const fs::path work = out / ".work";
  std::error_code error;
  fs::remove_all(out, error);
  fs::create_directories(work);

  const Bytes small = ViewerStore(work, 512);
  const Bytes usual = ViewerStore(work, 4096);
  if (small.empty() || usual.empty()) return 1;
  const auto entry = vizo::MakeRecEntry("", vizo::fuzz::kFuzzRecording);
  const std::string key = entry->StoreKey();

  std::vector<std::pair<std::string, Bytes>> seeds = {
      {"viewer-512", small},
      {"viewer-4096", usual},
      {"cut-header", small.substr(0, 60)},
      {"cut-first-page", small.substr(0, 300)},
      {"cut-half", small.substr(0, small.size() / 2)},
      {"cut-last-byte", small.substr(0, small.size() - 1)},
      {"bad-magic", Overwritten(small, 0, "SQLite format 2")},
      {"bad-page-size", Overwritten(small, 16, Bytes("\x00\x03", 2))},
      {"bad-page-count", Overwritten(small, 28, Bytes("\x7f\xff\xff\xff", 4))},
      {"page-overwritten", Overwritten(small, 512 + 8, Bytes(64, '\xff'))},
      {"schema-overwritten", Overwritten(small, 100, Bytes(200, '\0'))},
      {"not-a-database", "RecId,RecMemo\n130101120000,memo\n"},
      {"wal", Changed(work, small, "wal", {"PRAGMA journal_mode=WAL"})},
      {"trigger", Changed(work, small, "trigger",
                          {"CREATE TRIGGER again AFTER INSERT ON tramsol_tbl_rec_memo BEGIN INSERT INTO "
                           "tramsol_tbl_rec_memo VALUES (new.RecId, '', ''); END"})},
      {"view", Changed(work, small, "view", {"CREATE VIEW shown AS SELECT * FROM tramsol_tbl_rec_bookmark"})},
      {"other-layout",
       Changed(work, small, "other-layout",
               {"DROP TABLE tramsol_tbl_rec_memo", "CREATE TABLE tramsol_tbl_rec_memo (Other INTEGER PRIMARY KEY)"})},
      {"bookmarks-only", Changed(work, small, "bookmarks-only", {"DROP TABLE tramsol_tbl_rec_memo"})},
      {"memo-not-utf8",
       Changed(work, small, "memo-not-utf8",
               {"UPDATE tramsol_tbl_rec_memo SET RecMemo = CAST(X'6d656d6fff' AS TEXT) WHERE RecId = '" + key + "'"})},
      {"memo-long",
       Changed(work, small, "memo-long",
               {"UPDATE tramsol_tbl_rec_memo SET RecMemo = printf('%.2000c', 'm') WHERE RecId = '" + key + "'"})},
      {"bookmarks-odd", Changed(work, small, "bookmarks-odd",
                                {"INSERT INTO tramsol_tbl_rec_bookmark VALUES ('" + key + "', '-01', ''), ('" + key +
                                 "', '99999', ''), ('" + key + "', 'x', ''), ('" + key + "', '', NULL)"})},
  };
  int made = 0;
  for (const auto& [name, bytes] : seeds) {
    if (bytes.empty()) {
      std::fprintf(stderr, "store_seed_maker: seed %s could not be made\n", name.c_str());
      return 1;
    }
    WriteSeed(out, name, bytes);
    ++made;
  }
  fs::remove_all(work, error);
  std::printf("store_seed_maker: %d seed stores in %s\n", made, out.c_str());
  return 0;
}
