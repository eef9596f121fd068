#pragma once
// The store file kept in every folder of the card that holds recordings: its name, its two
// tables and the statements the viewer runs on it. Values are bound as parameters (?1, ?2);
// what ends up in the file is the same text the camera's tools write.

#include <filesystem>
#include <string>
#include <string_view>

namespace vizo {
class CppSQLite3DB;
class CppSQLite3Exception;
}  // namespace vizo

namespace vizo::store {

inline constexpr std::string_view kStoreFileName = "info";
inline constexpr std::string_view kBackupFileName = "info.bak";

inline constexpr std::u16string_view kBegin = u"begin";
inline constexpr std::u16string_view kCommit = u"commit";
inline constexpr std::u16string_view kRollback = u"rollback";

inline constexpr std::u16string_view kCreateBookmarkTable =
    u"CREATE TABLE tramsol_tbl_rec_bookmark ( RecId VARCHAR(14), TimeIndex VARCHAR(3) NOT NULL, ReadId VARCHAR(12) )";
inline constexpr std::u16string_view kCreateMemoTable =
    u"CREATE TABLE tramsol_tbl_rec_memo ( RecId VARCHAR(14), RecMemo VARCHAR(300), ReadId VARCHAR(12) )";

inline constexpr std::u16string_view kStampMemo = u"UPDATE tramsol_tbl_rec_memo SET ReadId = ?1 WHERE RecId = ?2";
inline constexpr std::u16string_view kStampBookmark =
    u"UPDATE tramsol_tbl_rec_bookmark SET ReadId = ?1 WHERE RecId = ?2";
inline constexpr std::u16string_view kSweepMemo = u"DELETE FROM tramsol_tbl_rec_memo WHERE ReadId != ?1";
inline constexpr std::u16string_view kSweepBookmark = u"DELETE FROM tramsol_tbl_rec_bookmark WHERE ReadId != ?1";
inline constexpr std::u16string_view kSelectMemo = u"SELECT * from tramsol_tbl_rec_memo WHERE RecId = ?1";
inline constexpr std::u16string_view kSelectBookmarks = u"SELECT * from tramsol_tbl_rec_bookmark WHERE RecId = ?1";
inline constexpr std::u16string_view kInsertMemo =
    u"INSERT INTO tramsol_tbl_rec_memo ( RecId, RecMemo ) VALUES ( ?1, '' )";
inline constexpr std::u16string_view kInsertBookmark =
    u"INSERT INTO tramsol_tbl_rec_bookmark ( RecId, TimeIndex, ReadId ) VALUES ( ?1, ?2, '' )";
// The same row once only: adding a bookmark that is already there changes nothing.
inline constexpr std::u16string_view kInsertBookmarkOnce =
    u"INSERT INTO tramsol_tbl_rec_bookmark ( RecId, TimeIndex, ReadId ) SELECT ?1, ?2, '' WHERE NOT EXISTS "
    u"( SELECT 1 FROM tramsol_tbl_rec_bookmark WHERE RecId = ?1 AND TimeIndex = ?2 )";
inline constexpr std::u16string_view kDeleteBookmark =
    u"DELETE FROM tramsol_tbl_rec_bookmark WHERE RecId = ?1 AND TimeIndex = ?2";
inline constexpr std::u16string_view kUpdateMemo = u"UPDATE tramsol_tbl_rec_memo SET RecMemo = ?1 WHERE RecId = ?2";

// SQLite's "file is not a database" and "database disk image is malformed" results.
inline constexpr int kNotADatabase = 26;
inline constexpr int kCorrupt = 11;
// SQLite's "database is locked" result: another connection holds the lock.
inline constexpr int kBusy = 5;
// SQLite's "interrupted": a statement ran past its limit (CppSQLite3DB::setStatementLimit).
inline constexpr int kInterrupted = 9;
// Our own code for a file that is a database but not one of our stores.
inline constexpr int kNotOurs = 1001;

// Our stores hold two plain tables and nothing that runs by itself. A trigger or a view was
// put there by something else (and can keep SQLite busy for ever): such a file is refused
// with kNotOurs, to be set aside like a damaged one.
void RequireOwnKindOfStore(CppSQLite3DB& db);

// What went wrong, as the end of a sentence about the store file: "is locked by another
// program", "is damaged" ... Never empty.
std::string FailureText(const CppSQLite3Exception& error);

// The texts the columns hold: RecId "%012.0f", TimeIndex "%03d", ReadId "%d".
std::u16string RecIdText(double recId);
std::u16string TimeIndexText(int second);
std::u16string ReadIdText(int scanStamp);

// card folder (ending in '/') + sub path + "/info", or card folder + "info" for the card itself.
std::filesystem::path StoreFilePath(const std::string& cardFolder, const std::string& subPath);

}  // namespace vizo::store
