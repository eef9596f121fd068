#include "platform/FileText.h"

#include <array>
#include <fstream>

namespace vizo {

std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text;
  std::array<char, 16384> buffer;
  // istream::read reports a failing read as badbit instead of throwing.
  while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
    text.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
    if (!in) break;
  }
  if (in.bad()) return std::nullopt;
  return text;
}

}  // namespace vizo
