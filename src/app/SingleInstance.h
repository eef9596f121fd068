#pragma once
// One running viewer per user: an exclusive lock on a file in the private runtime folder. The
// lock lasts as long as this object (and ends with the process, whatever way it ends).

#include <filesystem>

namespace vizo {

class CSingleInstance {
 public:
  explicit CSingleInstance(const std::filesystem::path& lockFile);
  ~CSingleInstance();
  CSingleInstance(const CSingleInstance&) = delete;
  CSingleInstance& operator=(const CSingleInstance&) = delete;

  // false when another process holds the lock.
  bool First() const { return first_; }

 private:
  int fd_ = -1;
  bool first_ = false;
};

}  // namespace vizo
