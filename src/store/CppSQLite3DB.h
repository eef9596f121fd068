#pragma once
// One open SQLite database, used through SQLite's UTF-16 interface, so a file it creates
// is a UTF-16 database like the camera's own tools make. Every failure throws
// CppSQLite3Exception.

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "store/CppSQLite3Query.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vizo {

class CppSQLite3DB {
 public:
  // How long one operation may wait in all for another program's lock on the file.
  static constexpr std::chrono::milliseconds kDefaultLockWait{10000};
  // How long one statement may work (its time waiting for a lock not counted). Our own
  // statements take milliseconds; a file made to keep SQLite busy (a recursive trigger, a
  // huge join in a view) must not hold the program.
  static constexpr std::chrono::milliseconds kDefaultStatementLimit{5000};

  CppSQLite3DB() = default;
  CppSQLite3DB(const CppSQLite3DB&) = delete;
  CppSQLite3DB& operator=(const CppSQLite3DB&) = delete;
  virtual ~CppSQLite3DB();

  // Opens or creates the file. A path whose bytes are not UTF-8 cannot be named through the
  // UTF-16 interface and fails with SQLITE_CANTOPEN instead of opening some other file.
  void open(const std::filesystem::path& path);
  void open(std::u16string_view path);
  void close();
  bool isOpen() const { return db_ != nullptr; }
  // Waiting for another connection's lock is bounded per operation, not per statement: all
  // statements from one startOperation() on share the wait. onWait (when given) is called
  // once per operation when a wait begins, so the user can be told what is happening.
  void setLockWait(std::chrono::milliseconds wait, std::function<void()> onWait = {});
  void startOperation();
  // A statement still working after limit is interrupted: it fails with SQLITE_INTERRUPT.
  void setStatementLimit(std::chrono::milliseconds limit) { statementLimit_ = limit; }
  std::chrono::milliseconds statementLimit() const { return statementLimit_; }

  // Prepares one statement, binds the values to its parameters ?1, ?2 ... as text, and
  // steps it once. Values are never pasted into the SQL text.
  CppSQLite3Query execQuery(std::u16string_view sql, std::initializer_list<std::u16string_view> params = {});
  // The same with a parameter list built at run time.
  CppSQLite3Query execQueryWith(std::u16string_view sql, std::span<const std::u16string> params);

 private:
  template <typename Params>
  CppSQLite3Query run(std::u16string_view sql, const Params& params);
  template <typename Params>
  ::sqlite3_stmt* compile(std::u16string_view sql, const Params& params);

  static int OnBusy(void* self, int count);
  static int OnProgress(void* self);

  ::sqlite3* db_ = nullptr;
  std::chrono::milliseconds lockWait_ = kDefaultLockWait;
  std::function<void()> onWait_;
  std::chrono::steady_clock::time_point lockDeadline_ = std::chrono::steady_clock::now() + kDefaultLockWait;
  bool waitReported_ = false;
  std::chrono::milliseconds statementLimit_ = kDefaultStatementLimit;
  std::chrono::steady_clock::time_point statementDeadline_ = std::chrono::steady_clock::time_point::max();
};

}  // namespace vizo
