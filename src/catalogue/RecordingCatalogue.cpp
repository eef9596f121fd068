#include "catalogue/RecordingCatalogue.h"

#include <unistd.h>

#include <algorithm>
#include <unordered_map>

#include "catalogue/FolderListing.h"
#include "catalogue/RecordingName.h"
#include "platform/NumText.h"
#include "platform/Utf.h"
#include "store/StoreMaintenance.h"

namespace vizo {
CRecordingCatalogue::CRecordingCatalogue(std::string cardFolder, Clock clock)
    : cardFolder_(std::move(cardFolder)), clock_(std::move(clock)) {}

int CRecordingCatalogue::LoadRecordings() {
  scanStamp_ = static_cast<int>(clock_());
  found_.clear();

  RemoveIfEmpty(ScanItems("", 0), cardFolder_);

  table_.clear();
  if (!found_.empty()) {
    table_.resize(found_.size());
    for (std::size_t i = 0; i < found_.size(); ++i) AddEntry(i, found_[i].fileName, found_[i].folder);
    // Ascending RecId; equal identifiers keep the order in which their files were found.
    std::stable_sort(table_.begin(), table_.end(),
                     [](const RecEntry& a, const RecEntry& b) { return a.recId < b.recId; });
    UpdateStores();
  }
  found_.clear();
  return static_cast<int>(table_.size());
}

void CRecordingCatalogue::ScanFolder(const std::string& subPath, int depth) {
  RemoveIfEmpty(ScanItems(subPath, depth), cardFolder_ + subPath + "/");
}

CRecordingCatalogue::FolderCounts CRecordingCatalogue::ScanItems(const std::string& subPath, int depth) {
  FolderCounts counts;
  std::string rememberedBase;
  const std::string folderPath = subPath.empty() ? cardFolder_ : cardFolder_ + subPath;
  for (const FolderItem& item : ListFolder(folderPath)) {
    if (item.isFolder) {
      ++counts.subfolders;  // counted even when not entered, so the parent is not "empty"
      if (CodePointCount(item.name) > kMaxFolderNameLength || depth >= kMaxDepth) continue;
      ScanFolder(subPath.empty() ? item.name : subPath + "/" + item.name, depth + 1);
    } else if (AcceptRecordingFile(item.name, rememberedBase)) {
      found_.push_back({subPath, item.name});
      ++counts.accepted;
    }
  }
  return counts;
}

void CRecordingCatalogue::AddEntry(std::size_t index, const std::string& fileName, const std::string& subPath) {
  // Accepted names always make an entry; the fallback only guards against a caller mistake.
  table_[index] = MakeRecEntry(subPath, fileName).value_or(RecEntry{});
}

void CRecordingCatalogue::RemoveIfEmpty(const FolderCounts& counts, const std::string& folderPath) {
  if (counts.accepted != 0 || counts.subfolders != 0) return;
  const std::string storeFile = folderPath + "info";
  while (::unlink(storeFile.c_str()) == 0) {
  }
  ::rmdir(folderPath.c_str());  // fails, harmlessly, unless the folder is now empty
}

void CRecordingCatalogue::UpdateStores() {
  // Every folder's recordings, in the order the folders were first met; the card folder's
  // store is always swept, even when the card folder itself holds no recording.
  std::vector<FolderStamp> folders{{"", {}}};
  std::unordered_map<std::string, std::size_t> index{{"", 0}};
  for (const RecEntry& entry : table_) {
    const std::string folder =
        entry.folderPrefix.empty() ? std::string() : entry.folderPrefix.substr(0, entry.folderPrefix.size() - 1);
    auto [it, inserted] = index.try_emplace(folder, folders.size());
    if (inserted) folders.push_back({folder, {}});
    folders[it->second].recIds.push_back(entry.recId);
  }
  StampAndSweepFolders(cardFolder_, folders, scanStamp_);
}

}  // namespace vizo
