#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <system_error>

#include "platform/FileDescriptor.h"

namespace vizo {
namespace {

std::mutex spaceMutex;
std::optional<std::size_t> testDiskSpace;

// How many of size bytes the test's disk still takes (all of them without a limit).
std::size_t TakeDiskSpace(std::size_t size) {
  std::lock_guard lock(spaceMutex);
  if (!testDiskSpace) return size;
  const std::size_t granted = std::min(size, *testDiskSpace);
  *testDiskSpace -= granted;
  return granted;
}

bool Fail(std::string* error, const std::string& what, int code) {
  if (error) *error = what + ": " + std::error_code(code, std::generic_category()).message();
  return false;
}

// Creates a new, empty file beside file (mode as for a new file, after the umask).
int CreateTemporary(const std::filesystem::path& file, std::filesystem::path& temporary) {
  static std::atomic<unsigned> counter{0};
  for (;;) {
    temporary = file;
    temporary += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
}

bool WriteAll(int fd, std::string_view bytes, std::string* error) {
  while (!bytes.empty()) {
    const std::size_t allowed = TakeDiskSpace(bytes.size());
    if (allowed == 0) return Fail(error, "cannot write", ENOSPC);
    const ssize_t written = ::write(fd, bytes.data(), allowed);
    if (written < 0) {
      if (errno == EINTR) continue;
      return Fail(error, "cannot write", errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Gives the temporary file its mode, flushes it and renames it over file.
bool Commit(FileDescriptor& fd, const std::filesystem::path& temporary, const std::filesystem::path& file,
            AtomicWriteOptions options, std::string* error) {
  struct stat old {};
  if (::stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    mode_t mode = old.st_mode & 07777;
    if (options.clearReadOnly) mode |= S_IWUSR;
    ::fchmod(fd.get(), mode);  // best effort: some card file systems have no modes
  } else if (options.clearReadOnly) {
    struct stat created {};
    if (::fstat(fd.get(), &created) == 0) ::fchmod(fd.get(), (created.st_mode & 07777) | S_IWUSR);
  }
  if (::fsync(fd.get()) != 0) return Fail(error, "cannot flush", errno);
  if (fd.Close() != 0) return Fail(error, "cannot flush", errno);
  if (options.keepExisting) {
    if (!RenameNoReplace(temporary, file)) return Fail(error, "cannot create " + file.string(), errno);
  } else if (::rename(temporary.c_str(), file.c_str()) != 0) {
    return Fail(error, "cannot replace", errno);
  }
  // The rename itself reaches the disk with the folder; a folder that cannot be flushed
  // still holds the complete new file or the complete old one.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
  return true;
}

}  // namespace

bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: check, then rename (a race with another writer of the
  // same new name is the only way left to lose a file here).
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error,
                         AtomicWriteOptions options) {
  std::filesystem::path temporary;
  FileDescriptor fd(CreateTemporary(file, temporary));
  if (fd.get() < 0) return Fail(error, "cannot create a file beside " + file.string(), errno);
  if (WriteAll(fd.get(), bytes, error) && Commit(fd, temporary, file, options, error)) return true;
  ::unlink(temporary.c_str());
  return false;
}

bool ReplaceFileAtomically(const std::filesystem::path& file,
                           const std::function<bool(const std::filesystem::path& temporary)>& write, std::string* error,
                           AtomicWriteOptions options) {
  std::filesystem::path temporary;
  FileDescriptor created(CreateTemporary(file, temporary));
  if (created.get() < 0) return Fail(error, "cannot create a file beside " + file.string(), errno);
  created.Close();
  bool written = write(temporary);
  if (!written && error) *error = "cannot write";
  if (written) {
    struct stat info {};
    const auto size = ::stat(temporary.c_str(), &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
    if (TakeDiskSpace(size) < size) written = Fail(error, "cannot write", ENOSPC);
  }
  if (written) {
    // Opened again only to flush what the writer left in the file.
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CLOEXEC));
    if (fd.get() < 0) {
      Fail(error, "cannot flush", errno);
    } else if (Commit(fd, temporary, file, options, error)) {
      return true;
    }
  }
  ::unlink(temporary.c_str());
  return false;
}

void SetDiskSpaceForTesting(std::optional<std::size_t> bytes) {
  std::lock_guard lock(spaceMutex);
  testDiskSpace = bytes;
}

}  // namespace vizo
