/*
 * Reads a whole file into memory, but only after CheckInputFile has found a regular file that
 * opens for reading.
 */
#include "platform/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>

namespace vizo {

InputFile CheckInputFile(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return errno == EACCES ? InputFile::Unreadable : InputFile::Missing;
  if (!S_ISREG(info.st_mode)) return InputFile::NotRegular;
  // O_NONBLOCK keeps this open from waiting if a FIFO has taken the file's place since the stat.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return InputFile::Unreadable;
  ::close(fd);
  return InputFile::Readable;
}

std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
  if (CheckInputFile(file) != InputFile::Readable) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text;
  std::array<char, 16384> buffer;
  // istream::read reports a failing read as badbit instead of throwing.
  while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
    // The last block is usually short and sets the fail state, yet its bytes count: 20000 bytes
    // arrive as 16384 and then 3616.
    text.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
    if (!in) break;
  }
  if (in.bad()) return std::nullopt;
  return text;
}

}  // namespace vizo
