#pragma once
// The open recording's side of the store: its memo and bookmarks, loaded when the recording
// is opened and changed by the memo dialog and the graph strip. The main window owns one.

#include <cstdint>
#include <string>
#include <vector>

#include "store/CppSQLite3DB.h"
#include "store/CppSQLite3Exception.h"
#include "store/StoreAccess.h"

namespace vizo {

class CRecordingStore {
 public:
  static constexpr int kTimelineWidth = 720;

  // The lock wait and notices of every later operation (see StoreAccess.h).
  void SetStoreAccess(StoreAccess access);

  // The store phase of opening a recording: (re)opens the folder's store file on the
  // connection kept for later changes, reads or creates the memo row of storeKey (the
  // recording's RecId written "%012.0f", or the key of its own its catalogue entry holds), recovers a file that
  // is not a database or is damaged (kept as a backup that never replaces an earlier one;
  // the notice says so), and builds the bookmark flags and timeline positions for
  // durationSeconds (at most kMaxRecordingSeconds). A store file that resolves outside
  // cardFolder is not opened. Never throws; when the store is not open, LastError() says why.
  void LoadStore(const std::string& cardFolder, const std::string& folderPrefix, const std::string& storeKey,
                 int durationSeconds, int timelineWidth = kTimelineWidth);

  // 1 on success, 0 on failure (the flags are left as they were; LastError() says why).
  // A second beyond the flags is refused; adding a bookmark that is there adds no row.
  int AddBookmark(int second);
  int RemoveBookmark(int second);
  // Stores text as typed; on success it becomes Memo(). A text that cannot be a memo
  // (MemoText.h: over the byte limit, not UTF-8) is refused.
  int UpdateMemo(const std::string& text);

  // Closes the connection (a new card is being loaded, or the program ends).
  void Close();

  // What the memo display shows.
  const std::string& Memo() const { return memo_; }
  // One byte per second, 1 = bookmarked. Empty when the bookmarks could not be read.
  const std::vector<std::uint8_t>& BookmarkFlags() const { return bookmarkFlags_; }
  // Pixel offset of every second on the timeline, duration + 1 values.
  const std::vector<int>& TimelinePositions() const { return timelinePositions_; }
  bool IsOpen() const { return db_.isOpen(); }
  // Why the latest operation failed, in a sentence; empty after a success.
  const std::string& LastError() const { return lastError_; }

 private:
  void OpenAndReadMemo(const std::string& path);
  void Recover(const CppSQLite3Exception& failure, const std::string& path);
  // Runs one statement; on failure LastError() says why.
  bool Exec(std::u16string_view sql, std::initializer_list<std::u16string_view> params = {});
  std::string Failure(const CppSQLite3Exception& error) const;
  void BuildTables(int durationSeconds, int timelineWidth);
  void ReadBookmarks();
  void SetFlag(int second, std::uint8_t value);
  void Notify(const std::string& text) const;

  CppSQLite3DB db_;
  StoreAccess access_;
  std::string path_;
  std::string lastError_;
  std::string bookmarksError_;  // why the bookmarks could not be read, when they could not
  std::u16string recIdText_;
  std::string memo_;
  std::vector<std::uint8_t> bookmarkFlags_;
  std::vector<int> timelinePositions_;
};

}  // namespace vizo
