#pragma once
// A read-only file read at explicit offsets, counting the bytes it reads.

#include <cstdint>
#include <string>

namespace vizo {

class CCountingFile {
 public:
  explicit CCountingFile(const std::string& utf8Path);
  ~CCountingFile();
  CCountingFile(const CCountingFile&) = delete;
  CCountingFile& operator=(const CCountingFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  std::uint64_t Size() const { return size_; }
  std::uint64_t BytesRead() const { return bytesRead_; }

  // Reads exactly size bytes at offset; false on a short read or an error.
  bool ReadAt(std::uint64_t offset, void* buffer, std::size_t size);

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::uint64_t bytesRead_ = 0;
};

}  // namespace vizo
