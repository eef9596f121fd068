/*
 * Walks the rows of a statement that was already stepped once before it came here, so the first
 * row can be read before nextRow() is called. A caller loops while eof() is false, reads fields,
 * then steps. The statement pointer doubles as the state: once it is null, after a move, a
 * finalize or a failed step, reading and stepping throw instead of reaching SQLite.
 */
#include "store/CppSQLite3Query.h"

#include <sqlite3.h>

#include "platform/Utf.h"
#include "store/CppSQLite3Exception.h"
#include "store/SQLiteErrorText.h"

namespace vizo {

CppSQLite3Query::CppSQLite3Query(sqlite3* db, sqlite3_stmt* statement, bool eof, bool ownStatement)
    : db_(db),
      statement_(statement),
      eof_(eof),
      columnCount_(sqlite3_column_count(statement)),
      ownStatement_(ownStatement) {}

// The members' defaults hold no statement, so there is nothing to release first.
CppSQLite3Query::CppSQLite3Query(CppSQLite3Query&& other) noexcept { takeFrom(other); }

CppSQLite3Query& CppSQLite3Query::operator=(CppSQLite3Query&& other) noexcept {
  if (this != &other) {
    try {
      finalize();
    } catch (const CppSQLite3Exception&) {
      // The old statement is gone either way; its error does not concern the new one.
    }
    takeFrom(other);
  }
  return *this;
}

CppSQLite3Query::~CppSQLite3Query() {
  try {
    finalize();
  } catch (const CppSQLite3Exception&) {
  }
}

void CppSQLite3Query::takeFrom(CppSQLite3Query& other) noexcept {
  db_ = other.db_;
  statement_ = other.statement_;
  eof_ = other.eof_;
  columnCount_ = other.columnCount_;
  ownStatement_ = other.ownStatement_;
  // The source gives up the statement and its ownership, so its destructor cannot finalise what
  // now belongs here.
  other.statement_ = nullptr;
  other.ownStatement_ = false;
}

void CppSQLite3Query::checkStatement() const {
  if (!statement_) throw CppSQLite3Exception(CppSQLite3Exception::kCppSQLiteError, "Null Virtual Machine pointer");
}

bool CppSQLite3Query::eof() const {
  checkStatement();
  return eof_;
}

std::u16string CppSQLite3Query::fieldValue(int column) const {
  checkStatement();
  if (column < 0 || column >= columnCount_) {
    throw CppSQLite3Exception(CppSQLite3Exception::kCppSQLiteError, "Invalid field index requested");
  }
  const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(statement_, column));
  if (!text) return {};
  // Asked after the text16 call, so the count is that of the UTF-16 form. It is in bytes: 6 bytes
  // make 3 units.
  const int bytes = sqlite3_column_bytes16(statement_, column);
  return std::u16string(text, static_cast<std::size_t>(bytes) / sizeof(char16_t));
}

std::string CppSQLite3Query::fieldValueUtf8(int column) const { return Utf16ToUtf8(fieldValue(column)); }

void CppSQLite3Query::nextRow() {
  checkStatement();
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_DONE) {
    eof_ = true;
  } else if (result == SQLITE_ROW) {
    eof_ = false;
  } else {
    // Finalising returns the failed step's error code and frees the statement, so the pointer is
    // cleared before the throw.
    const int code = sqlite3_finalize(statement_);
    statement_ = nullptr;
    throw CppSQLite3Exception(code, ConnectionError(db_));
  }
}

void CppSQLite3Query::finalize() {
  if (statement_ && ownStatement_) {
    const int result = sqlite3_finalize(statement_);
    // Cleared before the throw: SQLite frees the statement even when it returns an error, and the
    // destructor calls finalize() again.
    statement_ = nullptr;
    if (result != SQLITE_OK) throw CppSQLite3Exception(result, ConnectionError(db_));
  }
}

}  // namespace vizo
