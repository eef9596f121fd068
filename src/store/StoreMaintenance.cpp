#include "store/StoreMaintenance.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/Utf.h"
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
// reported as false: a store that cannot be tidied must never stop the scan. A folder
// without a store file (or with a link in its place, which may lead off the card) is left
// alone and counts as done.
template <typename Work>
bool InTransaction(const std::string& cardFolder, const std::string& subPath, const StoreAccess& access, Work&& work) {
  const std::filesystem::path path = store::StoreFilePath(cardFolder, subPath);
  std::error_code error;
  if (std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::regular) return true;
  CppSQLite3DB db;
  db.setLockWait(access.lockWait, [&] {
    if (access.notice) access.notice("waiting for another program to release " + path.string());
  });
  db.setStatementLimit(access.statementLimit);
  try {
    db.open(path);
    // A file that is not ours is left for the opening of a recording to set aside.
    store::RequireOwnKindOfStore(db);
    db.execQuery(store::kBegin);
    work(db);
    db.execQuery(store::kCommit);
    return true;
  } catch (const CppSQLite3Exception&) {
    try {
      if (db.isOpen()) db.execQuery(store::kRollback);
    } catch (const CppSQLite3Exception&) {
      // No transaction was open (begin itself failed); nothing to undo.
    }
    return false;
  }
}

// "UPDATE <table> SET ReadId = ?1 WHERE RecId IN (?2, ?3, ...)": the same rows and values as
// one stamp statement per recording.
void StampMany(CppSQLite3DB& db, std::u16string_view table, const std::u16string& readId,
               std::span<const std::string> keys) {
  for (std::size_t first = 0; first < keys.size(); first += kIdsPerStatement) {
    const auto chunk = keys.subspan(first, std::min(kIdsPerStatement, keys.size() - first));
    std::u16string sql = u"UPDATE " + std::u16string(table) + u" SET ReadId = ?1 WHERE RecId IN (";
    std::vector<std::u16string> values{readId};
    for (std::size_t i = 0; i < chunk.size(); ++i) {
      sql += (i ? u", ?" : u"?") + store::ReadIdText(static_cast<int>(i + 2));
      values.push_back(Utf8ToUtf16(chunk[i]));
    }
    sql += u")";
    db.execQueryWith(sql, values);
  }
}

void Stamp(CppSQLite3DB& db, const std::u16string& readId, std::span<const std::string> keys) {
  StampMany(db, u"tramsol_tbl_rec_memo", readId, keys);
  StampMany(db, u"tramsol_tbl_rec_bookmark", readId, keys);
}

void Sweep(CppSQLite3DB& db, const std::u16string& readId) {
  db.execQuery(store::kSweepMemo, {readId});
  db.execQuery(store::kSweepBookmark, {readId});
}

}  // namespace

void StampRecording(const std::string& cardFolder, const std::string& subPath, double recId, int scanStamp) {
  InTransaction(cardFolder, subPath, {}, [&](CppSQLite3DB& db) {
    const std::u16string readId = store::ReadIdText(scanStamp), id = store::RecIdText(recId);
    db.execQuery(store::kStampMemo, {readId, id});
    db.execQuery(store::kStampBookmark, {readId, id});
  });
}

void SweepFolder(const std::string& cardFolder, const std::string& subPath, int scanStamp) {
  InTransaction(cardFolder, subPath, {}, [&](CppSQLite3DB& db) { Sweep(db, store::ReadIdText(scanStamp)); });
}

bool StampAndSweepFolder(const std::string& cardFolder, const std::string& subPath, std::span<const std::string> keys,
                         int scanStamp, const StoreAccess& access) {
  return InTransaction(cardFolder, subPath, access, [&](CppSQLite3DB& db) {
    const std::u16string readId = store::ReadIdText(scanStamp);
    Stamp(db, readId, keys);
    Sweep(db, readId);
  });
}

std::vector<std::string> StampAndSweepFolders(const std::string& cardFolder, std::span<const FolderStamp> folders,
                                              int scanStamp, const StoreAccess& access) {
  std::mutex mutex;  // guards failed and keeps the notices one at a time
  std::vector<std::string> failed;
  StoreAccess serial = access;
  if (access.notice) {
    serial.notice = [&](const std::string& text) {
      std::lock_guard lock(mutex);
      access.notice(text);
    };
  }
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < folders.size();) {
      if (!StampAndSweepFolder(cardFolder, folders[i].subPath, folders[i].keys, scanStamp, serial)) {
        std::lock_guard lock(mutex);
        failed.push_back(folders[i].subPath);
      }
    }
  };
  const unsigned workers = static_cast<unsigned>(std::min<std::size_t>(kMaxWorkers, folders.size()));
  {
    std::vector<std::jthread> threads;
    for (unsigned i = 1; i < workers; ++i) threads.emplace_back(worker);
    worker();
  }
  std::sort(failed.begin(), failed.end());
  return failed;
}

}  // namespace vizo
