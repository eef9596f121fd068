/*
 * Opens one regular file and serves positioned reads bounded by the size taken at opening. A
 * failed open, or a path that is not a regular file, leaves fd_ at -1, and ReadAt then returns
 * false.
 */
#include "player/CountingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vizo {

CCountingFile::CCountingFile(const std::string& utf8Path) {
  fd_ = ::open(utf8Path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd_);
    fd_ = -1;
  }
  if (fd_ >= 0) size_ = static_cast<std::uint64_t>(st.st_size);
}

CCountingFile::~CCountingFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool CCountingFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) {
  // Subtracting keeps offset + size from overflowing: with size_ 100, 20 bytes at 90 fail because
  // 20 > 10.
  if (fd_ < 0 || offset > size_ || size > size_ - offset) return false;
  auto* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd_, out + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
    bytesRead_ += static_cast<std::uint64_t>(n);
  }
  return true;
}

}  // namespace vizo
