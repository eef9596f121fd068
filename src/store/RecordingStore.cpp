#include "store/RecordingStore.h"

#include <system_error>

#include "platform/NumText.h"
#include "platform/Utf.h"
#include "store/CppSQLite3Exception.h"
#include "store/StoreSchema.h"

namespace vizo {
namespace {

// Runs one statement whose failure the caller may ignore; returns whether it succeeded.
bool TryExec(CppSQLite3DB& db, std::u16string_view sql, std::initializer_list<std::u16string_view> params = {}) {
  try {
    db.execQuery(sql, params);
    return true;
  } catch (const CppSQLite3Exception&) {
    return false;
  }
}

}  // namespace

void CRecordingStore::LoadStore(const std::string& cardFolder, const std::string& folderPrefix, double recId,
                                int durationSeconds, int timelineWidth) {
  const std::string path = cardFolder + folderPrefix + std::string(store::kStoreFileName);
  recIdText_ = store::RecIdText(recId);
  memo_.clear();
  try {
    OpenAndReadMemo(path);
  } catch (const CppSQLite3Exception& error) {
    Recover(error.errorCode(), path);
  }
  BuildTables(durationSeconds, timelineWidth);
  ReadBookmarks();
}

void CRecordingStore::OpenAndReadMemo(const std::string& path) {
  Close();
  db_.setBusyTimeout(CppSQLite3DB::kDefaultBusyTimeoutMs);
  db_.open(std::filesystem::path(path));
  CppSQLite3Query query = db_.execQuery(store::kSelectMemo, {recIdText_});
  if (query.eof()) {
    db_.execQuery(store::kInsertMemo, {recIdText_});
  } else {
    memo_ = query.fieldValueUtf8(1);
  }
}

void CRecordingStore::Recover(int errorCode, const std::string& path) {
  if (errorCode == store::kNotADatabase) {
    // Keep the damaged file as info.bak, then start a new store in its place. If the copy
    // cannot be made (a read-only card, a full card) the file stays untouched: deleting the
    // only copy of the user's notes is worse than having no store for this recording.
    Close();
    const std::filesystem::path file(path);
    std::error_code error;
    std::filesystem::copy_file(file, file.parent_path() / std::string(store::kBackupFileName),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) return;
    while (std::filesystem::remove(file, error)) {
    }
    try {
      db_.open(file);
    } catch (const CppSQLite3Exception&) {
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
  if (!TryExec(db_, store::kInsertBookmark, {recIdText_, store::TimeIndexText(second)})) return 0;
  SetFlag(second, 1);
  return 1;
}

int CRecordingStore::RemoveBookmark(int second) {
  if (!TryExec(db_, store::kDeleteBookmark, {recIdText_, store::TimeIndexText(second)})) return 0;
  SetFlag(second, 0);
  return 1;
}

int CRecordingStore::UpdateMemo(const std::string& text) {
  if (!TryExec(db_, store::kUpdateMemo, {Utf8ToUtf16(text), recIdText_})) return 0;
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
