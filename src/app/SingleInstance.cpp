#include "app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vizo {

CSingleInstance::CSingleInstance(const std::filesystem::path& lockFile) {
  fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // A lock file that cannot be made does not keep the viewer from starting.
  first_ = fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
}

CSingleInstance::~CSingleInstance() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace vizo
