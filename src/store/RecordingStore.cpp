#include "store/RecordingStore.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/FileText.h"
#include "platform/NumText.h"
#include "platform/RealPath.h"
#include "platform/RecordingLimits.h"
#include "platform/Utf.h"
#include "store/CppSQLite3Exception.h"
#include "store/StoreSchema.h"

namespace vizo {
namespace {

// Backups of damaged store files one folder may gather before the viewer stops making more.
constexpr int kMaxBackups = 100;

// Runs one statement whose failure the caller may ignore; returns whether it succeeded, and
// the reason in error when it did not.
bool TryExec(CppSQLite3DB& db, std::u16string_view sql, std::initializer_list<std::u16string_view> params = {},
             std::string* error = nullptr) {
  try {
    db.execQuery(sql, params);
    return true;
  } catch (const CppSQLite3Exception& failure) {
    if (error) {
      *error = failure.errorCode() == store::kBusy ? "the store file is locked by another program"
                                                   : failure.errorMessageUtf8();
    }
    return false;
  }
}

// Copies the damaged file to the first of info.bak, info.bak1, info.bak2 ... that does not
// exist yet: an earlier backup may be the only copy of older notes. Returns the backup's
// path, or nothing (error says why) when no complete copy could be made.
std::optional<std::filesystem::path> BackUp(const std::filesystem::path& file, std::string& error) {
  const std::optional<std::string> bytes = ReadFileText(file);
  if (!bytes) {
    error = "cannot read it";
    return std::nullopt;
  }
  const std::string base(store::kBackupFileName);
  for (int number = 0; number < kMaxBackups; ++number) {
    const std::filesystem::path backup = file.parent_path() / (number == 0 ? base : base + std::to_string(number));
    if (WriteFileAtomically(backup, *bytes, &error, {.keepExisting = true})) return backup;
    std::error_code ignored;
    if (!std::filesystem::exists(std::filesystem::symlink_status(backup, ignored))) return std::nullopt;
  }
  error = "too many backups already";
  return std::nullopt;
}

}  // namespace

void CRecordingStore::SetStoreAccess(StoreAccess access) {
  access_ = std::move(access);
  db_.setLockWait(access_.lockWait, [this] { Notify("waiting for another program to release " + path_); });
}

void CRecordingStore::Notify(const std::string& text) const {
  if (access_.notice) access_.notice(text);
}

void CRecordingStore::LoadStore(const std::string& cardFolder, const std::string& folderPrefix, double recId,
                                int durationSeconds, int timelineWidth) {
  const std::string path = cardFolder + folderPrefix + std::string(store::kStoreFileName);
  path_ = path;
  recIdText_ = store::RecIdText(recId);
  memo_.clear();
  lastError_.clear();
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
      Recover(error.errorCode(), path);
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
  CppSQLite3Query query = db_.execQuery(store::kSelectMemo, {recIdText_});
  if (query.eof()) {
    db_.execQuery(store::kInsertMemo, {recIdText_});
  } else {
    memo_ = query.fieldValueUtf8(1);
  }
}

void CRecordingStore::Recover(int errorCode, const std::string& path) {
  if (errorCode == store::kBusy) {
    Close();
    lastError_ = "the store file " + path + " is locked by another program";
    return;
  }
  if (errorCode == store::kNotADatabase || errorCode == store::kCorrupt) {
    // Keep the damaged file as a backup, then start a new store in its place. If the copy
    // cannot be made (a read-only card, a full card) the file stays untouched: deleting the
    // only copy of the user's notes is worse than having no store for this recording.
    Close();
    const std::filesystem::path file(path);
    std::string reason;
    const std::optional<std::filesystem::path> backup = BackUp(file, reason);
    if (!backup) {
      lastError_ = "the store file " + path + " is damaged and could not be backed up (" + reason + ")";
      Notify(lastError_ + "; it was left as it is");
      return;
    }
    std::error_code error;
    while (std::filesystem::remove(file, error)) {
    }
    Notify("the store file " + path + " was damaged; it is kept as " + backup->string() +
           " and a new store was started");
    try {
      db_.open(file);
    } catch (const CppSQLite3Exception& failure) {
      lastError_ = failure.errorMessageUtf8();
      return;
    }
  }
  if (!db_.isOpen()) return;  // the file could not even be opened: nothing to create
  // Each step on its own: a file that has one of the tables still gets the other.
  TryExec(db_, store::kCreateBookmarkTable);
  TryExec(db_, store::kCreateMemoTable);
  TryExec(db_, store::kInsertMemo, {recIdText_});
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
  } catch (const CppSQLite3Exception&) {
    bookmarkFlags_.clear();
    bookmarkFlags_.shrink_to_fit();
  }
}

void CRecordingStore::SetFlag(int second, std::uint8_t value) {
  if (second >= 0 && static_cast<std::size_t>(second) < bookmarkFlags_.size()) bookmarkFlags_[second] = value;
}

int CRecordingStore::AddBookmark(int second) {
  // A row beyond the recording's seconds would be stored but never shown.
  if (second < 0 || static_cast<std::size_t>(second) >= bookmarkFlags_.size()) {
    lastError_ = "second " + std::to_string(second) + " is not within the recording's " +
                 std::to_string(bookmarkFlags_.size()) + " seconds";
    return 0;
  }
  db_.startOperation();
  if (!TryExec(db_, store::kInsertBookmarkOnce, {recIdText_, store::TimeIndexText(second)}, &lastError_)) return 0;
  SetFlag(second, 1);
  return 1;
}

int CRecordingStore::RemoveBookmark(int second) {
  db_.startOperation();
  if (!TryExec(db_, store::kDeleteBookmark, {recIdText_, store::TimeIndexText(second)}, &lastError_)) return 0;
  SetFlag(second, 0);
  return 1;
}

int CRecordingStore::UpdateMemo(const std::string& text) {
  db_.startOperation();
  if (!TryExec(db_, store::kUpdateMemo, {Utf8ToUtf16(text), recIdText_}, &lastError_)) return 0;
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
