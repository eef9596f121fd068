#pragma once

#include <string>
#include <vector>

namespace vizo {

struct FolderItem {
  enum class Type { File, Folder, Link, Other };
  std::string name;
  Type type;  // of the entry itself: a symbolic link is a Link, whatever it points to
};

struct FolderListing {
  std::vector<FolderItem> items;
  // False when the folder could not be opened or reading it stopped part way (no
  // permission, vanished, a card error): items may then miss entries.
  bool complete = false;
};

// The entries of a folder in the order the file system returns them, without "." and "..".
FolderListing ListFolder(const std::string& path);

}  // namespace vizo
