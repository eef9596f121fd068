#pragma once
// The fuzz input as a file the readers can open by path: an anonymous in-memory file,
// reached through /proc/self/fd, gone when closed.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace vizo::fuzz {

class FuzzInputFile {
 public:
  FuzzInputFile(const std::uint8_t* data, std::size_t size) : fd_(::memfd_create("record-fuzz", MFD_CLOEXEC)) {
    std::size_t done = 0;
    while (fd_ >= 0 && done < size) {
      const ssize_t n = ::write(fd_, data + done, size - done);
      if (n <= 0) __builtin_trap();
      done += static_cast<std::size_t>(n);
    }
  }
  ~FuzzInputFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  FuzzInputFile(const FuzzInputFile&) = delete;
  FuzzInputFile& operator=(const FuzzInputFile&) = delete;

  std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};

// Index entries may point at the same bytes again and again, but never more often than this.
constexpr std::size_t kMaxRecords = 1u << 20;

// Reads every record and checks what any reader must keep to: bounded records, a bounded count.
template <typename Reader>
void Drain(Reader& reader) {
  std::string text;
  std::uint32_t timeMs = 0;
  std::size_t count = 0;
  while (reader.Next(text, timeMs)) {
    if (text.empty() || text.size() > 64 * 1024) __builtin_trap();
    if (++count > kMaxRecords) __builtin_trap();
  }
  if (reader.Next(text, timeMs)) __builtin_trap();
}

}  // namespace vizo::fuzz
