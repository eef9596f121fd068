#include "store/RecordingStore.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/NumText.h"
#include "platform/RealPath.h"
#include "platform/RecordingLimits.h"
#include "platform/Utf.h"
#include "store/CppSQLite3Exception.h"
#include "store/MemoText.h"
#include "store/StoreSchema.h"

namespace vizo {
namespace {

// Backups of damaged store files one folder may gather before the viewer stops making more.
constexpr int kMaxBackups = 100;

// Moves the damaged file to the first of info.bak, info.bak1, info.bak2 ... that does not
// exist yet: an earlier backup may be the only copy of older notes. A rename costs neither
// time nor memory, however big the file, and needs no room on a full card. Returns the backup's path, or nothing (error
// says why).
std::optional<std::filesystem::path> BackUp(const std::filesystem::path& file, std::string& error) {
  const std::string base(store::kBackupFileName);
  for (int number = 0; number < kMaxBackups; ++number) {
    const std::filesystem::path backup = file.parent_path() / (number == 0 ? base : base + std::to_string(number));
    if (RenameNoReplace(file, backup)) return backup;
    if (errno != EEXIST) {
      error = std::error_code(errno, std::generic_category()).message();
      return std::nullopt;
    }
  }
  error = "too many backups already";
  return std::nullopt;
}

}  // namespace

void CRecordingStore::SetStoreAccess(StoreAccess access) {
  access_ = std::move(access);
  db_.setLockWait(access_.lockWait, [this] { Notify("waiting for another program to release " + path_); });
  db_.setStatementLimit(access_.statementLimit);
}

bool CRecordingStore::Exec(std::u16string_view sql, std::initializer_list<std::u16string_view> params) {
  try {
    db_.execQuery(sql, params);
    return true;
  } catch (const CppSQLite3Exception& failure) {
    lastError_ = Failure(failure);
    return false;
  }
}

std::string CRecordingStore::Failure(const CppSQLite3Exception& error) const {
  return "the store file " + path_ + " " + store::FailureText(error);
}

void CRecordingStore::Notify(const std::string& text) const {
  if (access_.notice) access_.notice(text);
}

void CRecordingStore::LoadStore(const std::string& cardFolder, const std::string& folderPrefix,
                                const std::string& storeKey, int durationSeconds, int timelineWidth) {
  const std::string path = cardFolder + folderPrefix + std::string(store::kStoreFileName);
  path_ = path;
  recIdText_ = Utf8ToUtf16(storeKey);
  memo_.clear();
  lastError_.clear();
  bookmarksError_.clear();
  db_.startOperation();
  Close();
  // The text of the path cannot tell: a linked folder (or a linked store file) may lead off
  // the card, and nothing outside it is ever written.
  if (!ResolvesInside(path, cardFolder)) {
    lastError_ = "the store file " + path + " lies outside the card";
  } else {
    try {
      OpenAndReadMemo(path);
    } catch (const CppSQLite3Exception& error) {
      Recover(error, path);
    }
  }
  BuildTables(durationSeconds, timelineWidth);
  ReadBookmarks();
}

void CRecordingStore::OpenAndReadMemo(const std::string& path) {
  db_.open(std::filesystem::path(path));
  // A file cut short or overwritten in part can still answer a query with no rows; only a
  // check of the whole file tells it from a store that has no rows for this recording.
  CppSQLite3Query check = db_.execQuery(u"PRAGMA quick_check(1)");
  if (!check.eof() && check.fieldValueUtf8(0) != "ok") {
    throw CppSQLite3Exception(store::kCorrupt, "the store file is damaged");
  }
  check = CppSQLite3Query();
  store::RequireOwnKindOfStore(db_);
  CppSQLite3Query query = db_.execQuery(store::kSelectMemo, {recIdText_});
  if (query.eof()) {
    db_.execQuery(store::kInsertMemo, {recIdText_});
  } else {
    memo_ = query.fieldValueUtf8(1);
  }
}

void CRecordingStore::Recover(const CppSQLite3Exception& failure, const std::string& path) {
  const int code = failure.errorCode();
  if (code == store::kBusy || code == store::kInterrupted) {
    // Locked, or too slow to answer: the file may be fine, so it is left as it is.
    Close();
    lastError_ = Failure(failure);
    return;
  }
  if (code == store::kNotADatabase || code == store::kCorrupt || code == store::kNotOurs) {
    // Keep the file as a backup, then start a new store in its place. If that cannot be done
    // (a read-only card) the file stays untouched: deleting the only copy of the user's notes
    // is worse than having no store for this recording.
    Close();
    const std::filesystem::path file(path);
    std::string reason;
    const std::optional<std::filesystem::path> backup = BackUp(file, reason);
    if (!backup) {
      lastError_ = Failure(failure) + " and could not be backed up (" + reason + ")";
      Notify(lastError_ + "; it was left as it is");
      return;
    }
    std::error_code error;
    while (std::filesystem::remove(file, error)) {
    }
    const std::string what = code == store::kNotOurs ? store::FailureText(failure) : "was damaged";
    Notify("the store file " + path + " " + what + "; it is kept as " + backup->string() +
           " and a new store was started");
    try {
      db_.open(file);
    } catch (const CppSQLite3Exception& again) {
      lastError_ = Failure(again);
      return;
    }
  }
  if (!db_.isOpen()) {
    lastError_ = Failure(failure);  // the file could not even be opened: nothing to create
    return;
  }
  // Each step on its own: a file that has one of the tables still gets the other.
  Exec(store::kCreateBookmarkTable);
  Exec(store::kCreateMemoTable);
  lastError_.clear();
  if (!Exec(store::kInsertMemo, {recIdText_})) {
    // Tables of another layout: the store stays open, every change will say why it fails.
    lastError_ = Failure(failure);
  }
}

void CRecordingStore::BuildTables(int durationSeconds, int timelineWidth) {
  // A length beyond any real recording comes from a damaged header or a mistake, never from
  // the camera: the tables stop at the longest recording there can be.
  durationSeconds = std::min(durationSeconds, kMaxRecordingSeconds);
  const bool shortRecording = durationSeconds < 1;
  bookmarkFlags_.assign(shortRecording ? 100 : static_cast<std::size_t>(durationSeconds), 0);
  const int steps = shortRecording ? 100 : durationSeconds;
  // The step is a 32-bit float on purpose: positions must land on the same pixels as the
  // seek bar's own arithmetic.
  const float step = static_cast<float>(timelineWidth) / static_cast<float>(steps);
  timelinePositions_.assign(static_cast<std::size_t>(steps) + 1, 0);
  for (int i = 0; i < steps; ++i) timelinePositions_[i] = static_cast<int>(static_cast<float>(i) * step);
  timelinePositions_[steps] = timelineWidth;
}

void CRecordingStore::ReadBookmarks() {
  try {
    CppSQLite3Query query = db_.execQuery(store::kSelectBookmarks, {recIdText_});
    while (!query.eof()) {
      SetFlag(WToI(query.fieldValueUtf8(1)), 1);
      query.nextRow();
    }
  } catch (const CppSQLite3Exception& failure) {
    bookmarkFlags_.clear();
    bookmarkFlags_.shrink_to_fit();
    bookmarksError_ = db_.isOpen() ? "the bookmarks cannot be read: " + Failure(failure) : lastError_;
  }
}

void CRecordingStore::SetFlag(int second, std::uint8_t value) {
  if (second >= 0 && static_cast<std::size_t>(second) < bookmarkFlags_.size()) bookmarkFlags_[second] = value;
}

int CRecordingStore::AddBookmark(int second) {
  // A row beyond the recording's seconds would be stored but never shown.
  if (!bookmarksError_.empty()) {
    lastError_ = bookmarksError_;
    return 0;
  }
  if (second < 0 || static_cast<std::size_t>(second) >= bookmarkFlags_.size()) {
    lastError_ = "second " + std::to_string(second) + " is not within the recording's " +
                 std::to_string(bookmarkFlags_.size()) + " seconds";
    return 0;
  }
  db_.startOperation();
  if (!Exec(store::kInsertBookmarkOnce, {recIdText_, store::TimeIndexText(second)})) return 0;
  SetFlag(second, 1);
  return 1;
}

int CRecordingStore::RemoveBookmark(int second) {
  db_.startOperation();
  if (!Exec(store::kDeleteBookmark, {recIdText_, store::TimeIndexText(second)})) return 0;
  SetFlag(second, 0);
  return 1;
}

int CRecordingStore::UpdateMemo(const std::string& text) {
  if (const std::optional<std::string> problem = MemoTextProblem(text)) {
    lastError_ = *problem;
    return 0;
  }
  db_.startOperation();
  if (!Exec(store::kUpdateMemo, {Utf8ToUtf16(text), recIdText_})) return 0;
  memo_ = text;
  return 1;
}

void CRecordingStore::Close() {
  try {
    db_.close();
  } catch (const CppSQLite3Exception&) {
    // close() keeps the handle when SQLite refuses; the destructor's deferred close ends it.
  }
}

}  // namespace vizo
