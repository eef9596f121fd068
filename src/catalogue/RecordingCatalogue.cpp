#include "catalogue/RecordingCatalogue.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <unordered_map>

#include "catalogue/FolderListing.h"
#include "catalogue/RecordingName.h"
#include "platform/NumText.h"
#include "platform/RealPath.h"
#include "platform/Utf.h"
#include "store/StoreMaintenance.h"

namespace vizo {
namespace {

// What a linked recording must be to be listed: a regular file on the card. info tells
// which file it is.
bool LinksToFileInside(const std::string& path, const std::string& cardFolder, struct stat& info) {
  return ResolvesInside(path, cardFolder) && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<std::string> FileNames(const FolderListing& listing) {
  std::vector<std::string> names;
  for (const FolderItem& item : listing.items) {
    if (item.type == FolderItem::Type::File) names.push_back(item.name);
  }
  return names;
}

// Another family's name, when its rules claim the file: Garmin's and BlackVue's names also
// have the lengths of our own forms A and C; every other family's yields to our own names.
std::optional<CameraName> OtherFamilyFile(const std::string& fileName, const std::string& subPath,
                                          const FolderTraits& traits) {
  std::optional<CameraName> name = ClassifyCameraName(fileName, subPath, traits);
  if (!name) return std::nullopt;
  const bool claims = name->family == CameraFamily::Garmin || name->family == CameraFamily::BlackVue;
  if (!claims && ClassifyRecordingName(fileName)) return std::nullopt;
  return name;
}

// The start of the files whose names carry none (Garmin's), from their movie header.
void ReadHeaderTimes(const std::string& cardFolder, std::vector<CameraFile>& files) {
  for (CameraFile& file : files) {
    if (file.name.start != kNoStart) continue;
    const std::string path = cardFolder + (file.subPath.empty() ? "" : file.subPath + "/") + file.fileName;
    file.name.start = MovieHeaderStart(path).value_or(kNoStart);
  }
}

}  // namespace

CRecordingCatalogue::CRecordingCatalogue(std::string cardFolder, Clock clock, Lister lister)
    : cardFolder_(std::move(cardFolder)), clock_(std::move(clock)), lister_(std::move(lister)) {}

int CRecordingCatalogue::LoadRecordings() {
  scanStamp_ = static_cast<int>(clock_());
  found_.clear();
  others_.clear();
  linked_.clear();
  unreadFolders_.clear();
  unstampedFolders_.clear();
  // The folder the user chose is never removed, nor its store, however empty it looks.
  ScanItems("", 0);
  AddLinkedFiles();
  table_.clear();
  ReadHeaderTimes(cardFolder_, others_);
  std::vector<RecEntry> others = PairCameraFiles(others_);
  others_.clear();
  if (!found_.empty() || !others.empty()) {
    table_.resize(found_.size());
    for (std::size_t i = 0; i < found_.size(); ++i) AddEntry(i, found_[i].fileName, found_[i].folder);
    std::move(others.begin(), others.end(), std::back_inserter(table_));
    // Ascending RecId; equal identifiers keep the order in which their files were found.
    std::stable_sort(table_.begin(), table_.end(),
                     [](const RecEntry& a, const RecEntry& b) { return a.recId < b.recId; });
    AssignStoreKeys(table_);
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
  const FolderListing listing = lister_(folderPath);
  counts.complete = listing.complete;
  if (!listing.complete) unreadFolders_.push_back(subPath);
  const std::vector<std::string> names = FileNames(listing);
  const FolderTraits traits = FolderTraits::Of(subPath, names);
  for (const FolderItem& item : listing.items) {
    if (item.type == FolderItem::Type::Folder) {
      ++counts.subfolders;  // counted even when not entered, so the parent is not "empty"
      if (CodePointCount(item.name) > kMaxFolderNameLength || depth >= kMaxDepth) continue;
      ScanFolder(subPath.empty() ? item.name : subPath + "/" + item.name, depth + 1);
    } else if (item.type == FolderItem::Type::Link) {
      // A link is never entered: it may lead off the card or back up the tree. A linked
      // recording file is checked once the whole card is known.
      ++counts.subfolders;  // whatever it is, the folder holding it is not empty
      if (AcceptRecordingFile(item.name, rememberedBase)) linked_.push_back({subPath, item.name});
    } else if (item.type != FolderItem::Type::File) {
      continue;
    } else if (auto other = OtherFamilyFile(item.name, subPath, traits)) {
      others_.push_back({subPath, item.name, *other});
      ++counts.accepted;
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
  // A folder that was not read completely may hold recordings the scan did not see.
  if (!counts.complete || counts.accepted != 0 || counts.subfolders != 0) return;
  const std::string storeFile = folderPath + "info";
  while (::unlink(storeFile.c_str()) == 0) {
  }
  ::rmdir(folderPath.c_str());  // fails, harmlessly, unless the folder is now empty
}

std::optional<RecEntry> CRecordingCatalogue::EntryInFolder(const std::string& cardFolder, const std::string& subPath,
                                                           const std::string& fileName, const Lister& lister) {
  const std::string folderPath = cardFolder + (subPath.empty() ? std::string() : subPath + "/");
  const FolderListing listing = lister(folderPath);
  const FolderTraits traits = FolderTraits::Of(subPath, FileNames(listing));
  std::optional<RecEntry> wanted;
  if (auto other = OtherFamilyFile(fileName, subPath, traits)) {
    std::vector<CameraFile> alone{{subPath, fileName, *other}};
    ReadHeaderTimes(cardFolder, alone);
    wanted = PairCameraFiles(alone).front();
  } else {
    wanted = MakeRecEntry(subPath, fileName);
  }
  if (!wanted) return std::nullopt;
  std::vector<RecEntry> folder;
  std::vector<CameraFile> others;
  std::string rememberedBase;
  for (const FolderItem& item : listing.items) {
    if (item.type != FolderItem::Type::File && item.type != FolderItem::Type::Link) continue;
    if (item.type == FolderItem::Type::File) {
      if (auto other = OtherFamilyFile(item.name, subPath, traits)) {
        others.push_back({subPath, item.name, *other});
        continue;
      }
    }
    if (!AcceptRecordingFile(item.name, rememberedBase)) continue;
    struct stat info {};
    if (item.type == FolderItem::Type::Link && !LinksToFileInside(folderPath + item.name, cardFolder, info)) continue;
    if (auto entry = MakeRecEntry(subPath, item.name)) folder.push_back(std::move(*entry));
  }
  ReadHeaderTimes(cardFolder, others);
  for (RecEntry& entry : PairCameraFiles(others)) folder.push_back(std::move(entry));
  AssignStoreKeys(folder);
  const std::string rear = wanted->folderPrefix + wanted->Title();
  for (RecEntry& entry : folder) {
    if (entry.Title() == wanted->Title() || entry.rearFile == rear) return std::move(entry);
  }
  return wanted;  // not on the card (yet): its key is the plain one
}

void CRecordingCatalogue::AddLinkedFiles() {
  if (linked_.empty()) return;
  // A linked file is listed when it is a regular file inside the card that the scan has not
  // listed already under another name.
  const auto identity = [](const struct stat& info) { return std::pair(info.st_dev, info.st_ino); };
  std::set<std::pair<dev_t, ino_t>> listed;
  struct stat info {};
  for (const CRecListData& file : found_) {
    if (::stat((cardFolder_ + file.folder + "/" + file.fileName).c_str(), &info) == 0) listed.insert(identity(info));
  }
  for (const CRecListData& link : linked_) {
    const std::string path = cardFolder_ + link.folder + "/" + link.fileName;
    if (!LinksToFileInside(path, cardFolder_, info)) continue;
    if (listed.insert(identity(info)).second) found_.push_back(link);
  }
}

void CRecordingCatalogue::UpdateStores() {
  // Every folder's recordings, in the order the folders were first met; the card folder's
  // store is always swept, even when the card folder itself holds no recording.
  // A folder the scan could not read completely is left alone: sweeping it would delete
  // the rows of the recordings it did not see.
  std::vector<FolderStamp> folders{{"", {}}};
  std::unordered_map<std::string, std::size_t> index{{"", 0}};
  for (const RecEntry& entry : table_) {
    const std::string folder =
        entry.folderPrefix.empty() ? std::string() : entry.folderPrefix.substr(0, entry.folderPrefix.size() - 1);
    if (std::find(unreadFolders_.begin(), unreadFolders_.end(), folder) != unreadFolders_.end()) continue;
    auto [it, inserted] = index.try_emplace(folder, folders.size());
    if (inserted) folders.push_back({folder, {}});
    folders[it->second].keys.push_back(entry.StoreKey());
  }
  if (std::find(unreadFolders_.begin(), unreadFolders_.end(), std::string()) != unreadFolders_.end()) {
    folders.erase(folders.begin());
  }
  unstampedFolders_ = StampAndSweepFolders(cardFolder_, folders, scanStamp_, storeAccess_);
}

}  // namespace vizo
