#include "catalogue/FolderListing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

namespace vizo {

std::vector<FolderItem> ListFolder(const std::string& path) {
  std::vector<FolderItem> items;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(path.c_str()), &::closedir);
  if (!dir) return items;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool isFolder = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      // Some file systems do not report the type; a link counts as what it points to.
      struct stat info {};
      isFolder = ::stat((path + "/" + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    items.push_back({name, isFolder});
  }
  return items;
}

}  // namespace vizo
