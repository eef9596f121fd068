/*
 * Turns a picture of palette indices into the bytes of a one-frame GIF. EncodeGif checks the
 * picture, then appends header, colour table, optional transparency block and image block in the
 * order the format fixes. The pixel data comes from Compress, which builds the LZW dictionary and
 * hands each code, with the width valid at that moment, to a CodeStream. The checks must come
 * first, because Compress reads the first index without asking whether there is one.
 */
#include "report/GifWriter.h"

#include <algorithm>
#include <unordered_map>

namespace vizo {
namespace {

constexpr int kMaxCodes = 4096;

void Put16(std::string& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

// Packs variable-width codes least significant bit first and cuts them into sub-blocks of at
// most 255 bytes.
class CodeStream {
 public:
  // At most 7 bits wait between calls, so a 12-bit code fits into the 32. The 3-bit codes 4, 1, 6
  // gather to 396 (0x18C): byte 0x8C goes out and one bit stays.
  void Put(int code, int width) {
    bits_ |= static_cast<std::uint32_t>(code) << count_;
    count_ += width;
    while (count_ >= 8) {
      Byte(static_cast<std::uint8_t>(bits_ & 0xFF));
      bits_ >>= 8;
      count_ -= 8;
    }
  }
  std::string Finish() {
    if (count_ > 0) Byte(static_cast<std::uint8_t>(bits_ & 0xFF));
    bits_ = 0;
    count_ = 0;
    std::string out;
    // 600 bytes become blocks of 255, 255 and 90; the zero length after them ends the data.
    for (std::size_t at = 0; at < data_.size(); at += 255) {
      const std::size_t n = std::min<std::size_t>(255, data_.size() - at);
      out += static_cast<char>(n);
      out.append(data_, at, n);
    }
    out += '\0';
    return out;
  }

 private:
  void Byte(std::uint8_t b) { data_ += static_cast<char>(b); }
  std::uint32_t bits_ = 0;
  int count_ = 0;
  std::string data_;
};

std::string Compress(const std::vector<std::uint8_t>& indices, int minCodeSize) {
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  CodeStream stream;
  std::unordered_map<std::uint32_t, int> table;
  int width = minCodeSize + 1;
  int next = end + 1;
  auto reset = [&] {
    table.clear();
    width = minCodeSize + 1;
    next = end + 1;
  };
  stream.Put(clear, width);
  int prefix = indices.front();
  for (std::size_t i = 1; i < indices.size(); ++i) {
    // The low 8 bits hold the index and the prefix code lies above them, so no two pairs share a
    // key.
    const std::uint32_t key = static_cast<std::uint32_t>(prefix) << 8 | indices[i];
    if (auto found = table.find(key); found != table.end()) {
      prefix = found->second;
      continue;
    }
    stream.Put(prefix, width);
    // The reader adds an entry one code later than the writer; both widen at the same code.
    if (next >= (1 << width) && width < 12) ++width;
    // Code 4095 is never given to an entry: the clear code goes out first, still at the old width,
    // and both sides start again.
    if (next >= kMaxCodes - 1) {
      stream.Put(clear, width);
      reset();
    } else {
      table.emplace(key, next++);
    }
    prefix = indices[i];
  }
  stream.Put(prefix, width);
  // The reader adds an entry for the last data code too, so the end code may need one bit more.
  if (next >= (1 << width) && width < 12) ++width;
  stream.Put(end, width);
  return stream.Finish();
}

}  // namespace

std::string EncodeGif(const GifPicture& p) {
  const std::size_t colours = p.palette.size();
  if (p.width < 1 || p.height < 1 || p.width > 0xFFFF || p.height > 0xFFFF || colours < 1 || colours > 256) return {};
  if (p.indices.size() != static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height)) return {};
  for (std::uint8_t index : p.indices) {
    if (index >= colours) return {};
  }
  if (p.transparentIndex >= static_cast<int>(colours)) return {};
  // Five colours give 3 bits and 8 entries, the last three filled with black below.
  int tableBits = 1;  // the colour table holds 2^tableBits entries
  while ((std::size_t{1} << tableBits) < colours) ++tableBits;

  std::string out = "GIF89a";
  Put16(out, p.width);
  Put16(out, p.height);
  out += static_cast<char>(0x80 | (7 << 4) | (tableBits - 1));  // global table, 8-bit colour
  out += '\0';                                                  // background colour
  out += '\0';                                                  // pixel aspect
  for (std::size_t i = 0; i < (std::size_t{1} << tableBits); ++i) {
    const std::uint32_t rgb = i < colours ? p.palette[i] : 0;
    out += static_cast<char>((rgb >> 16) & 0xFF);
    out += static_cast<char>((rgb >> 8) & 0xFF);
    out += static_cast<char>(rgb & 0xFF);
  }
  if (p.transparentIndex >= 0) {
    out += "\x21\xF9\x04\x01";
    Put16(out, 0);
    out += static_cast<char>(p.transparentIndex);
    out += '\0';
  }
  out += '\x2C';
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, p.width);
  Put16(out, p.height);
  out += '\0';  // no local table, not interlaced
  // GIF allows no code size below 2, even for a table of two colours.
  const int minCodeSize = std::max(2, tableBits);
  out += static_cast<char>(minCodeSize);
  out += Compress(p.indices, minCodeSize);
  out += '\x3B';
  return out;
}

}  // namespace vizo
