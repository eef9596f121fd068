#include "store/CppSQLite3DB.h"

#include <sqlite3.h>

#include <algorithm>
#include <thread>

#include "platform/NumText.h"
#include "platform/Utf.h"
#include "store/CppSQLite3Exception.h"
#include "store/SQLiteErrorText.h"

namespace vizo {
namespace {

constexpr int kProgressSteps = 1000;

std::string TooLongText(std::chrono::milliseconds limit) {
  return "no answer within " + FormatFixed(std::chrono::duration<double>(limit).count(), 1) + " seconds";
}

}  // namespace

std::u16string ConnectionError(sqlite3* db) {
  const void* text = db ? sqlite3_errmsg16(db) : nullptr;
  return text ? std::u16string(static_cast<const char16_t*>(text)) : std::u16string();
}

CppSQLite3DB::~CppSQLite3DB() {
  if (db_) {
    // close_v2 never fails; it defers the close if a statement is still alive.
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

void CppSQLite3DB::open(const std::filesystem::path& path) {
  const std::string& bytes = path.native();
  if (!IsValidUtf8(bytes)) throw CppSQLite3Exception(SQLITE_CANTOPEN, "the file name is not valid UTF-8");
  open(std::u16string_view(Utf8ToUtf16(bytes)));
}

void CppSQLite3DB::open(std::u16string_view path) {
  std::u16string terminated(path);
  sqlite3* db = nullptr;
  const int result = sqlite3_open16(terminated.c_str(), &db);
  if (result != SQLITE_OK) {
    CppSQLite3Exception error(result, ConnectionError(db));
    sqlite3_close(db);  // SQLite hands out a handle even when the open fails
    throw error;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = db;
  sqlite3_busy_handler(db_, &CppSQLite3DB::OnBusy, this);
  // Asked every few thousand steps of SQLite's machine; cheap beside the work itself.
  sqlite3_progress_handler(db_, kProgressSteps, &CppSQLite3DB::OnProgress, this);
  // A store file comes from a card anyone may have written: nothing in its schema may run
  // functions with side effects, nor change the file behind SQLite's back.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

void CppSQLite3DB::setLockWait(std::chrono::milliseconds wait, std::function<void()> onWait) {
  lockWait_ = wait;
  onWait_ = std::move(onWait);
  startOperation();
}

void CppSQLite3DB::startOperation() {
  lockDeadline_ = std::chrono::steady_clock::now() + lockWait_;
  waitReported_ = false;
}

int CppSQLite3DB::OnBusy(void* self, int) {
  auto* db = static_cast<CppSQLite3DB*>(self);
  const auto now = std::chrono::steady_clock::now();
  if (now >= db->lockDeadline_) return 0;  // SQLITE_BUSY reaches the caller
  if (!db->waitReported_) {
    db->waitReported_ = true;
    if (db->onWait_) db->onWait_();
  }
  constexpr auto kPoll = std::chrono::milliseconds(20);
  std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kPoll, db->lockDeadline_ - now));
  // Time spent waiting for the lock is not the statement's work.
  db->statementDeadline_ = std::max(db->statementDeadline_, std::chrono::steady_clock::now() + db->statementLimit_);
  return 1;
}

int CppSQLite3DB::OnProgress(void* self) {
  const auto* db = static_cast<const CppSQLite3DB*>(self);
  return std::chrono::steady_clock::now() >= db->statementDeadline_ ? 1 : 0;
}

void CppSQLite3DB::close() {
  if (!db_) return;
  const int result = sqlite3_close(db_);
  if (result != SQLITE_OK) throw CppSQLite3Exception(result, ConnectionError(db_));
  db_ = nullptr;
}

template <typename Params>
sqlite3_stmt* CppSQLite3DB::compile(std::u16string_view sql, const Params& params) {
  if (!db_) throw CppSQLite3Exception(CppSQLite3Exception::kCppSQLiteError, "Database not open");
  sqlite3_stmt* statement = nullptr;
  const int result =
      sqlite3_prepare16_v2(db_, sql.data(), static_cast<int>(sql.size() * sizeof(char16_t)), &statement, nullptr);
  if (result != SQLITE_OK) throw CppSQLite3Exception(result, ConnectionError(db_));
  int index = 1;
  for (std::u16string_view value : params) {
    const int bound = sqlite3_bind_text16(statement, index++, value.data(),
                                          static_cast<int>(value.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
    if (bound != SQLITE_OK) {
      CppSQLite3Exception error(bound, ConnectionError(db_));
      sqlite3_finalize(statement);
      throw error;
    }
  }
  return statement;
}

CppSQLite3Query CppSQLite3DB::execQuery(std::u16string_view sql, std::initializer_list<std::u16string_view> params) {
  return run(sql, params);
}

CppSQLite3Query CppSQLite3DB::execQueryWith(std::u16string_view sql, std::span<const std::u16string> params) {
  return run(sql, params);
}

template <typename Params>
CppSQLite3Query CppSQLite3DB::run(std::u16string_view sql, const Params& params) {
  if (!db_) throw CppSQLite3Exception(CppSQLite3Exception::kCppSQLiteError, "Database not open");
  for (;;) {
    // The deadline holds for the statement's whole life, the rows read later included.
    statementDeadline_ = std::chrono::steady_clock::now() + statementLimit_;
    sqlite3_stmt* statement = compile(sql, params);
    const int result = sqlite3_step(statement);
    if (result == SQLITE_DONE || result == SQLITE_ROW) {
      return CppSQLite3Query(db_, statement, result == SQLITE_DONE);
    }
    const int finalized = sqlite3_finalize(statement);
    if (finalized == SQLITE_INTERRUPT) throw CppSQLite3Exception(finalized, TooLongText(statementLimit_).c_str());
    // A schema change since preparing: prepare afresh and try again.
    if (finalized != SQLITE_SCHEMA) throw CppSQLite3Exception(finalized, ConnectionError(db_));
  }
}

}  // namespace vizo
