#pragma once
// One open SQLite database, used through SQLite's UTF-16 interface, so a file it creates
// is a UTF-16 database like the camera's own tools make. Every failure throws
// CppSQLite3Exception.

#include <filesystem>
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
  static constexpr int kDefaultBusyTimeoutMs = 60000;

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
  void setBusyTimeout(int milliseconds) { busyTimeoutMs_ = milliseconds; }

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

  ::sqlite3* db_ = nullptr;
  int busyTimeoutMs_ = kDefaultBusyTimeoutMs;
};

}  // namespace vizo
