/*
 * Builds a 24-bit BMP in memory, fetching one row at a time from the caller, and writes it out in
 * a single step once it is complete.
 */
#include "report/BmpWriter.h"

#include <algorithm>
#include <vector>

#include "platform/AtomicFile.h"

namespace vizo {
namespace {

// Low byte first, as BMP requires, whatever the machine's own byte order.
void Put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

constexpr std::uint32_t kHeaderBytes = 14 + 40;

}  // namespace

// Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and become 16.
std::size_t BmpRowBytes(int width) { return (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4; }

std::string EncodeBmp24(int width, int height, const BmpRowSource& row) {
  if (width < 1 || height < 1) return {};
  const std::size_t stride = BmpRowBytes(width);
  const std::size_t pixelBytes = stride * static_cast<std::size_t>(height);
  // The file length must fit the header's 32-bit field; a larger picture gives an empty string.
  if (pixelBytes > 0xFFFFFFFFu - kHeaderBytes) return {};
  std::string out;
  out.reserve(kHeaderBytes + pixelBytes);
  out += "BM";
  Put32(out, static_cast<std::uint32_t>(kHeaderBytes + pixelBytes));
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, kHeaderBytes);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(height));
  Put16(out, 1);                              // planes
  Put16(out, 24);                             // bits a pixel
  for (int i = 0; i < 6; ++i) Put32(out, 0);  // no compression, image size, resolutions, colours
  std::vector<std::uint8_t> line(stride, 0);
  // A positive height in the header means bottom row first, so the source is asked for its last
  // row first. It may write width * 3 bytes into the shared line buffer.
  for (int y = height - 1; y >= 0; --y) {
    row(y, line.data());
    std::fill(line.begin() + static_cast<std::ptrdiff_t>(width) * 3, line.end(), 0);  // padding stays zero
    out.append(reinterpret_cast<const char*>(line.data()), line.size());
  }
  return out;
}

bool WriteBmp24(const std::filesystem::path& file, int width, int height, const BmpRowSource& row, std::string* error) {
  const std::string bytes = EncodeBmp24(width, height, row);
  if (bytes.empty()) {
    if (error) *error = "empty picture";
    return false;
  }
  return WriteFileAtomically(file, bytes, error);
}

}  // namespace vizo
