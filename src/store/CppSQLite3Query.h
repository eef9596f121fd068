#pragma once
// One prepared statement that has been stepped once, with its current row.
// Moved, never shared: the query that holds the statement finalises it.

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace vizo {

class CppSQLite3Query {
 public:
  CppSQLite3Query() = default;
  CppSQLite3Query(sqlite3* db, sqlite3_stmt* statement, bool eof, bool ownStatement = true);
  CppSQLite3Query(CppSQLite3Query&& other) noexcept;
  CppSQLite3Query& operator=(CppSQLite3Query&& other) noexcept;
  CppSQLite3Query(const CppSQLite3Query&) = delete;
  CppSQLite3Query& operator=(const CppSQLite3Query&) = delete;
  virtual ~CppSQLite3Query();

  int numFields() const { return columnCount_; }
  bool eof() const;
  // The current row's column as text; an SQL NULL reads as empty text.
  std::u16string fieldValue(int column) const;
  std::string fieldValueUtf8(int column) const;
  void nextRow();
  void finalize();
  bool hasStatement() const { return statement_ != nullptr; }

 private:
  void checkStatement() const;
  void takeFrom(CppSQLite3Query& other) noexcept;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
  bool eof_ = true;
  int columnCount_ = 0;
  bool ownStatement_ = false;
};

}  // namespace vizo
