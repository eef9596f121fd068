#pragma once
// Reads back the report page's file bytes: UTF-16 little-endian after the byte-order mark.

#include <string>
#include <string_view>

namespace vizo::test {

// The code units after the first two bytes (the mark FF FE), two bytes each, low byte first.
inline std::u16string PageUnits(std::string_view bytes) {
  std::u16string text;
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
    text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
  return text;
}

}  // namespace vizo::test
