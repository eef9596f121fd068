/*
 * Turns a result code and a detail into one UTF-16 message, and cuts the detail back out for
 * callers that want it alone. Both constructors end in the UTF-16 one, so the message layout is
 * set in a single place. detailUtf8() depends on that layout, so the two must change together. The
 * number is also kept by itself, since callers branch on it and not on the text.
 */
#include "store/CppSQLite3Exception.h"

#include <sqlite3.h>

#include "platform/Utf.h"

namespace vizo {

const char* CppSQLite3Exception::errorCodeAsString(int errorCode) {
  switch (errorCode) {
    case SQLITE_OK:
      return "SQLITE_OK";
    case SQLITE_ERROR:
      return "SQLITE_ERROR";
    case SQLITE_INTERNAL:
      return "SQLITE_INTERNAL";
    case SQLITE_PERM:
      return "SQLITE_PERM";
    case SQLITE_ABORT:
      return "SQLITE_ABORT";
    case SQLITE_BUSY:
      return "SQLITE_BUSY";
    case SQLITE_LOCKED:
      return "SQLITE_LOCKED";
    case SQLITE_NOMEM:
      return "SQLITE_NOMEM";
    case SQLITE_READONLY:
      return "SQLITE_READONLY";
    case SQLITE_INTERRUPT:
      return "SQLITE_INTERRUPT";
    case SQLITE_IOERR:
      return "SQLITE_IOERR";
    case SQLITE_CORRUPT:
      return "SQLITE_CORRUPT";
    case SQLITE_NOTFOUND:
      return "SQLITE_NOTFOUND";
    case SQLITE_FULL:
      return "SQLITE_FULL";
    case SQLITE_CANTOPEN:
      return "SQLITE_CANTOPEN";
    case SQLITE_PROTOCOL:
      return "SQLITE_PROTOCOL";
    case SQLITE_EMPTY:
      return "SQLITE_EMPTY";
    case SQLITE_SCHEMA:
      return "SQLITE_SCHEMA";
    case SQLITE_TOOBIG:
      return "SQLITE_TOOBIG";
    case SQLITE_CONSTRAINT:
      return "SQLITE_CONSTRAINT";
    case SQLITE_MISMATCH:
      return "SQLITE_MISMATCH";
    case SQLITE_MISUSE:
      return "SQLITE_MISUSE";
    case SQLITE_NOLFS:
      return "SQLITE_NOLFS";
    case SQLITE_AUTH:
      return "SQLITE_AUTH";
    case SQLITE_FORMAT:
      return "SQLITE_FORMAT";
    case SQLITE_RANGE:
      return "SQLITE_RANGE";
    case SQLITE_ROW:
      return "SQLITE_ROW";
    case SQLITE_DONE:
      return "SQLITE_DONE";
    case kCppSQLiteError:
      return "CPPSQLITE_ERROR";
    // A code without a case keeps its number in the message: 26 gives "UNKNOWN_ERROR[26]: " and
    // then the detail.
    default:
      return "UNKNOWN_ERROR";
  }
}

CppSQLite3Exception::CppSQLite3Exception(int errorCode, std::u16string_view detail) : errorCode_(errorCode) {
  message_ = Utf8ToUtf16(errorCodeAsString(errorCode));
  message_ += u'[';
  message_ += Utf8ToUtf16(std::to_string(errorCode));
  message_ += u"]: ";
  message_ += detail;
}

// A null detail becomes empty text, so the message then ends right after the separator.
CppSQLite3Exception::CppSQLite3Exception(int errorCode, const char* detail)
    : CppSQLite3Exception(errorCode, Utf8ToUtf16(detail ? detail : "")) {}

std::string CppSQLite3Exception::errorMessageUtf8() const { return Utf16ToUtf8(message_); }

std::string CppSQLite3Exception::detailUtf8() const {
  // The first match is the separator, because neither a code name nor a number contains "]: "; a
  // detail with the same characters in it comes back whole. The 3 skips the separator itself.
  const std::size_t end = message_.find(u"]: ");
  return end == std::u16string::npos ? std::string() : Utf16ToUtf8(std::u16string_view(message_).substr(end + 3));
}

}  // namespace vizo
