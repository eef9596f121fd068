#pragma once
// Bounds-checked walking of RIFF chunks (AVI) held in memory.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vizo {

// A chunk's payload (the bytes after its eight-byte header; for a 'LIST' after its list type too).
struct RiffChunk {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;

  // The index-th direct child chunk with the given id, or the index-th 'LIST' of the given
  // list type when id is "LIST".
  std::optional<RiffChunk> Child(std::string_view id, std::string_view listType = {}, int index = 0) const;

  bool Has(std::size_t offset, std::size_t bytes) const { return offset <= size && bytes <= size - offset; }
  std::uint32_t U32(std::size_t offset) const;       // little-endian; 0 outside the payload
  std::string_view Type4(std::size_t offset) const;  // four bytes as text; empty outside
};

// Little-endian 32-bit value at p.
std::uint32_t ReadLe32(const std::uint8_t* p);

// Bytes a chunk with the given payload size occupies, header and even padding included.
constexpr std::uint64_t RiffChunkSpan(std::uint32_t payload) { return 8ull + payload + (payload & 1u); }

}  // namespace vizo
