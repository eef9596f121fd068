#pragma once
// Fields of a camera's binary records, read from a byte buffer with bounds checks: a field
// outside the buffer reads as 0.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vizo {

struct ByteFields {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;

  bool Has(std::size_t offset, std::size_t bytes) const { return offset <= size && bytes <= size - offset; }
  std::uint8_t U8(std::size_t o) const { return Has(o, 1) ? data[o] : 0; }
  char Char(std::size_t o) const { return static_cast<char>(U8(o)); }
  std::string_view Text(std::size_t o, std::size_t n) const {
    return Has(o, n) ? std::string_view(reinterpret_cast<const char*>(data + o), n) : std::string_view{};
  }

  std::uint32_t LeU32(std::size_t o) const {
    if (!Has(o, 4)) return 0;
    return std::uint32_t{data[o]} | (std::uint32_t{data[o + 1]} << 8) | (std::uint32_t{data[o + 2]} << 16) |
           (std::uint32_t{data[o + 3]} << 24);
  }
  std::int32_t LeS32(std::size_t o) const { return static_cast<std::int32_t>(LeU32(o)); }
  std::uint64_t LeU64(std::size_t o) const {
    return Has(o, 8) ? std::uint64_t{LeU32(o)} | (std::uint64_t{LeU32(o + 4)} << 32) : 0;
  }
  float LeF32(std::size_t o) const { return std::bit_cast<float>(LeU32(o)); }
  double LeF64(std::size_t o) const { return std::bit_cast<double>(LeU64(o)); }

  std::uint16_t BeU16(std::size_t o) const {
    return Has(o, 2) ? static_cast<std::uint16_t>((data[o] << 8) | data[o + 1]) : std::uint16_t{0};
  }
  std::int16_t BeS16(std::size_t o) const { return static_cast<std::int16_t>(BeU16(o)); }
  std::uint32_t BeU32(std::size_t o) const {
    if (!Has(o, 4)) return 0;
    return (std::uint32_t{data[o]} << 24) | (std::uint32_t{data[o + 1]} << 16) | (std::uint32_t{data[o + 2]} << 8) |
           std::uint32_t{data[o + 3]};
  }
  std::int32_t BeS32(std::size_t o) const { return static_cast<std::int32_t>(BeU32(o)); }
  std::uint64_t BeU64(std::size_t o) const { return Has(o, 8) ? (std::uint64_t{BeU32(o)} << 32) | BeU32(o + 4) : 0; }
};

// Degrees from the "dddmm.mmmm" number many receivers store as a binary value.
// NaN for a value no receiver writes (the conversion below would be undefined for it).
inline double DegreesFromDddmm(double value) {
  if (!(std::fabs(value) < 1e9)) return std::nan("");
  const double degrees = static_cast<double>(static_cast<long long>(value / 100.0));
  return degrees + (value - degrees * 100.0) / 60.0;
}

}  // namespace vizo
