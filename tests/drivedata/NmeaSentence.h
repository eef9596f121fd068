#pragma once
// NMEA sentences for tests, ended with their checksum as a receiver writes them.

#include <cstdio>
#include <string>

namespace vizo::test {

// "$GPRMC,..." followed by '*' and the two hex digits of the XOR of the bytes after '$'.
inline std::string WithNmeaChecksum(const std::string& sentence) {
  unsigned sum = 0;
  for (std::size_t i = 1; i < sentence.size(); ++i) sum ^= static_cast<unsigned char>(sentence[i]);
  char digits[4];
  std::snprintf(digits, sizeof digits, "*%02X", sum & 0xffu);
  return sentence + digits;
}

}  // namespace vizo::test
