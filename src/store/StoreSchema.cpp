/*
 * Produces the texts and paths that store files are addressed by, checks an opened file, and words
 * failures for the user. RecId and TimeIndex are matched as text, so a value formatted differently
 * would miss its row. The check belongs after opening and before any change; its kNotOurs
 * exception gets a wording of its own in FailureText.
 */
#include "store/StoreSchema.h"

#include <sqlite3.h>

#include "platform/NumText.h"
#include "platform/Utf.h"
#include "store/CppSQLite3DB.h"
#include "store/CppSQLite3Exception.h"

namespace vizo::store {

std::u16string RecIdText(double recId) { return Utf8ToUtf16(FormatFixed(recId, 0, 12)); }
// Second 45 becomes "045"; the fixed width lets ORDER BY on this text column follow time up to
// 999.
std::u16string TimeIndexText(int second) { return Utf8ToUtf16(FormatInt(second, 3)); }
std::u16string ReadIdText(int scanStamp) { return Utf8ToUtf16(FormatInt(scanStamp)); }

std::filesystem::path StoreFilePath(const std::string& cardFolder, const std::string& subPath) {
  std::string path = cardFolder;
  if (!subPath.empty()) path += subPath + "/";
  path += kStoreFileName;
  return path;
}

void RequireOwnKindOfStore(CppSQLite3DB& db) {
  // One hit is enough to refuse the file. Only triggers and views are looked for, so extra tables
  // or indexes pass.
  CppSQLite3Query found = db.execQuery(u"SELECT type FROM sqlite_master WHERE type IN ('trigger', 'view') LIMIT 1");
  if (!found.eof()) {
    const std::string what = "it holds a " + found.fieldValueUtf8(0) + ", which no store of ours has";
    throw CppSQLite3Exception(kNotOurs, what.c_str());
  }
}

std::string FailureText(const CppSQLite3Exception& error) {
  const std::string detail = error.detailUtf8();
  const std::string because = detail.empty() ? std::string() : " (" + detail + ")";
  // The low byte is SQLite's primary code, so extended codes share its wording: 266
  // (SQLITE_IOERR_READ) gives 10, SQLITE_IOERR. kNotOurs, 1001, gives 233, matches no case and is
  // compared whole after the switch.
  switch (error.errorCode() & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "is locked by another program";
    case SQLITE_INTERRUPT:
      return "gave " + (detail.empty() ? std::string("no answer in time") : detail) +
             "; it may be damaged or made to keep programs busy";
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return "is damaged" + because;
    case SQLITE_CANTOPEN:
      return "cannot be opened: its folder is missing, or cannot be read or written" + because;
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return "cannot be written: the card or the file is read-only" + because;
    case SQLITE_FULL:
      return "cannot be written: the card is full";
    case SQLITE_IOERR:
      return "could not be read or written: the card reported an error" + because;
    case SQLITE_NOMEM:
      return "could not be read: out of memory";
    default:
      break;
  }
  if (error.errorCode() == kNotOurs) return "is not one of the viewer's stores: " + detail;
  if (error.errorCode() == SQLITE_ERROR) return "is not laid out as the viewer's stores are" + because;
  return "failed: " + error.errorMessageUtf8();
}

}  // namespace vizo::store
