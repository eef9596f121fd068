/*
 * Reads one folder, without descending into subfolders, and types each entry from its directory
 * record, asking lstat only where the record has no type. A read error ends the loop but keeps the
 * entries gathered so far, with the listing marked incomplete.
 */
#include "catalogue/FolderListing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

namespace vizo {
namespace {

FolderItem::Type TypeOf(unsigned char direntType, const std::string& path) {
  switch (direntType) {
    case DT_REG:
      return FolderItem::Type::File;
    case DT_DIR:
      return FolderItem::Type::Folder;
    case DT_LNK:
      return FolderItem::Type::Link;
    case DT_UNKNOWN:
      break;
    default:
      return FolderItem::Type::Other;
  }
  // Some file systems do not report the type.
  struct stat info {};
  // lstat does not follow links, so a link stays a Link as with DT_LNK; an entry that has vanished
  // meanwhile becomes Other.
  if (::lstat(path.c_str(), &info) != 0) return FolderItem::Type::Other;
  if (S_ISREG(info.st_mode)) return FolderItem::Type::File;
  if (S_ISDIR(info.st_mode)) return FolderItem::Type::Folder;
  if (S_ISLNK(info.st_mode)) return FolderItem::Type::Link;
  return FolderItem::Type::Other;
}

}  // namespace

FolderListing ListFolder(const std::string& path) {
  FolderListing listing;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(path.c_str()), &::closedir);
  // complete is still false here, which tells a folder that would not open from an empty one.
  if (!dir) return listing;
  for (;;) {
    errno = 0;  // readdir tells the end from an error only by errno
    const dirent* entry = ::readdir(dir.get());
    if (!entry) {
      listing.complete = errno == 0;
      return listing;
    }
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    listing.items.push_back({name, TypeOf(entry->d_type, path + "/" + name)});
  }
}

}  // namespace vizo
