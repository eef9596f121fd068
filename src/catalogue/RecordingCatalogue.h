#pragma once
// The scan of a card: finds the recordings in the card folder and up to three folder levels
// below it, builds the recording table in ascending RecId order, keeps the folders' store
// files in step, and tidies folders left without recordings.

#include <cstddef>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/CameraNames.h"
#include "catalogue/FolderListing.h"
#include "catalogue/RecEntry.h"
#include "store/StoreAccess.h"

namespace vizo {

class CRecordingCatalogue {
 public:
  static constexpr int kMaxDepth = 3;
  static constexpr std::size_t kMaxFolderNameLength = 64;  // characters; longer names are skipped

  using Clock = std::function<std::time_t()>;
  using Lister = std::function<FolderListing(const std::string& path)>;

  // cardFolder ends with '/'. lister reads one folder (tests hand in one that fails).
  explicit CRecordingCatalogue(
      std::string cardFolder, Clock clock = [] { return std::time(nullptr); }, Lister lister = ListFolder);

  // The table entry of the recording fileName of folder subPath as a scan makes it, store
  // key included, from a reading of that folder alone. Nothing when the name is not a
  // recording name; a recording not in the folder gets the plain key.
  static std::optional<RecEntry> EntryInFolder(const std::string& cardFolder, const std::string& subPath,
                                               const std::string& fileName, const Lister& lister = ListFolder);

  // Scans the card, rebuilds the table, stamps and sweeps the stores; returns the count.
  int LoadRecordings();

  const std::string& CardFolder() const { return cardFolder_; }
  const std::vector<RecEntry>& Table() const { return table_; }
  // Hands the table over, leaving this catalogue's empty.
  std::vector<RecEntry> TakeTable() { return std::move(table_); }
  int ScanStamp() const { return scanStamp_; }
  // Sub paths ("" for the card folder itself) of the folders the last scan could not read
  // completely. Their recordings may be missing from the table; nothing in them was swept,
  // deleted or removed.
  const std::vector<std::string>& UnreadFolders() const { return unreadFolders_; }
  // Sub paths of the folders whose store file the last scan could not stamp (locked by
  // another program beyond the wait, damaged, read-only); their rows were left as they were.
  const std::vector<std::string>& UnstampedFolders() const { return unstampedFolders_; }
  // The lock wait and notices of the store work; by default the wait of CppSQLite3DB, silent.
  void SetStoreAccess(StoreAccess access) { storeAccess_ = std::move(access); }

 private:
  struct FolderCounts {
    int accepted = 0;
    int subfolders = 0;
    bool complete = false;  // every entry was read
  };

  void ScanFolder(const std::string& subPath, int depth);
  // Adds the accepted recordings of one folder listing; folders are handed to enterFolder.
  FolderCounts ScanItems(const std::string& subPath, int depth);
  void AddEntry(std::size_t index, const std::string& fileName, const std::string& subPath);
  void RemoveIfEmpty(const FolderCounts& counts, const std::string& folderPath);
  void AddLinkedFiles();
  void UpdateStores();

  std::string cardFolder_;
  Clock clock_;
  Lister lister_;
  std::vector<std::string> unreadFolders_;
  std::vector<std::string> unstampedFolders_;
  StoreAccess storeAccess_;
  std::vector<CRecListData> linked_;  // accepted names that are symbolic links, checked last
  int scanStamp_ = 0;
  std::vector<CRecListData> found_;
  std::vector<CameraFile> others_;  // other families' files, paired once the card is read
  std::vector<RecEntry> table_;
};

}  // namespace vizo
