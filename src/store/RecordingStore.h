#pragma once
// The open recording's side of the store: its memo and bookmarks, loaded when the recording
// is opened and changed by the memo dialog and the graph strip. The main window owns one.

#include <cstdint>
#include <string>
#include <vector>

#include "store/CppSQLite3DB.h"

namespace vizo {

class CRecordingStore {
 public:
  static constexpr int kTimelineWidth = 720;

  // The store phase of opening a recording: (re)opens the store file of the recording's folder
  // (cardFolder + folderPrefix, the prefix "" or ending in '/') on the connection kept for
  // later changes, reads or creates the memo row of recId, recovers a file that is not a
  // database, and builds the bookmark flags and timeline positions for durationSeconds.
  // Never throws.
  void LoadStore(const std::string& cardFolder, const std::string& folderPrefix, double recId, int durationSeconds,
                 int timelineWidth = kTimelineWidth);

  // 1 on success, 0 on failure (the flags are left as they were).
  int AddBookmark(int second);
  int RemoveBookmark(int second);
  // Stores text as typed; on success it becomes Memo().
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

 private:
  void OpenAndReadMemo(const std::string& path);
  void Recover(int errorCode, const std::string& path);
  void BuildTables(int durationSeconds, int timelineWidth);
  void ReadBookmarks();
  void SetFlag(int second, std::uint8_t value);

  CppSQLite3DB db_;
  std::u16string recIdText_;
  std::string memo_;
  std::vector<std::uint8_t> bookmarkFlags_;
  std::vector<int> timelinePositions_;
};

}  // namespace vizo
