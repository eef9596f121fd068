#pragma once

#include <string>
#include <vector>

namespace vizo {

struct FolderItem {
  std::string name;
  bool isFolder;
};

// The entries of a folder in the order the file system returns them, without "." and "..".
// A folder that cannot be read (missing, no permission, vanished) lists as empty.
std::vector<FolderItem> ListFolder(const std::string& path);

}  // namespace vizo
