#include "store/StoreMaintenance.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "store/CppSQLite3DB.h"
#include "store/CppSQLite3Exception.h"
#include "store/StoreSchema.h"

namespace vizo {
namespace {

// Stamps per statement; SQLite allows far more parameters, but short statements keep the
// prepared text small.
constexpr std::size_t kIdsPerStatement = 200;
constexpr unsigned kMaxWorkers = 16;

// Runs work inside begin/commit on a connection of its own; any failure rolls back and is
// dropped: a store that cannot be tidied must never stop the scan.
template <typename Work>
void InTransaction(const std::string& cardFolder, const std::string& subPath, Work&& work) {
  const std::filesystem::path path = store::StoreFilePath(cardFolder, subPath);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return;  // never create a store here
  CppSQLite3DB db;
  try {
    db.open(path);
    db.execQuery(store::kBegin);
    work(db);
    db.execQuery(store::kCommit);
  } catch (const CppSQLite3Exception&) {
    try {
      if (db.isOpen()) db.execQuery(store::kRollback);
    } catch (const CppSQLite3Exception&) {
      // No transaction was open (begin itself failed); nothing to undo.
    }
  }
}

// "UPDATE <table> SET ReadId = ?1 WHERE RecId IN (?2, ?3, ...)": the same rows and values as
// one stamp statement per recording.
void StampMany(CppSQLite3DB& db, std::u16string_view table, const std::u16string& readId,
               std::span<const double> recIds) {
  for (std::size_t first = 0; first < recIds.size(); first += kIdsPerStatement) {
    const auto chunk = recIds.subspan(first, std::min(kIdsPerStatement, recIds.size() - first));
    std::u16string sql = u"UPDATE " + std::u16string(table) + u" SET ReadId = ?1 WHERE RecId IN (";
    std::vector<std::u16string> values{readId};
    for (std::size_t i = 0; i < chunk.size(); ++i) {
      sql += (i ? u", ?" : u"?") + store::ReadIdText(static_cast<int>(i + 2));
      values.push_back(store::RecIdText(chunk[i]));
    }
    sql += u")";
    db.execQueryWith(sql, values);
  }
}

void Stamp(CppSQLite3DB& db, const std::u16string& readId, std::span<const double> recIds) {
  StampMany(db, u"tramsol_tbl_rec_memo", readId, recIds);
  StampMany(db, u"tramsol_tbl_rec_bookmark", readId, recIds);
}

void Sweep(CppSQLite3DB& db, const std::u16string& readId) {
  db.execQuery(store::kSweepMemo, {readId});
  db.execQuery(store::kSweepBookmark, {readId});
}

}  // namespace

void StampRecording(const std::string& cardFolder, const std::string& subPath, double recId, int scanStamp) {
  InTransaction(cardFolder, subPath, [&](CppSQLite3DB& db) {
    const std::u16string readId = store::ReadIdText(scanStamp), id = store::RecIdText(recId);
    db.execQuery(store::kStampMemo, {readId, id});
    db.execQuery(store::kStampBookmark, {readId, id});
  });
}

void SweepFolder(const std::string& cardFolder, const std::string& subPath, int scanStamp) {
  InTransaction(cardFolder, subPath, [&](CppSQLite3DB& db) { Sweep(db, store::ReadIdText(scanStamp)); });
}

void StampAndSweepFolder(const std::string& cardFolder, const std::string& subPath, std::span<const double> recIds,
                         int scanStamp) {
  InTransaction(cardFolder, subPath, [&](CppSQLite3DB& db) {
    const std::u16string readId = store::ReadIdText(scanStamp);
    Stamp(db, readId, recIds);
    Sweep(db, readId);
  });
}

void StampAndSweepFolders(const std::string& cardFolder, std::span<const FolderStamp> folders, int scanStamp) {
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < folders.size();) {
      StampAndSweepFolder(cardFolder, folders[i].subPath, folders[i].recIds, scanStamp);
    }
  };
  const unsigned workers = static_cast<unsigned>(std::min<std::size_t>(kMaxWorkers, folders.size()));
  if (workers <= 1) {
    worker();
    return;
  }
  std::vector<std::jthread> threads;
  for (unsigned i = 1; i < workers; ++i) threads.emplace_back(worker);
  worker();
}

}  // namespace vizo
