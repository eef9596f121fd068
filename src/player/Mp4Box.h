#pragma once
// Bounds-checked walking of ISO base media (MP4/MOV) boxes held in memory.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vizo {

// A box's payload (the bytes after its header) inside a buffer.
struct Mp4Box {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;

  // The index-th direct child of this box with the given four-letter type.
  std::optional<Mp4Box> Child(std::string_view type, int index = 0) const;
  // Every direct child with the given type, in order (one pass, however many there are).
  std::vector<Mp4Box> Children(std::string_view type) const;
  // The first box found by following a path of types, such as "mdia/minf/stbl".
  std::optional<Mp4Box> Find(std::string_view path) const;

  bool Has(std::size_t offset, std::size_t bytes) const { return offset <= size && bytes <= size - offset; }
  std::uint32_t U32(std::size_t offset) const;  // big-endian; 0 outside the payload
  std::uint64_t U64(std::size_t offset) const;
  std::string_view Type4(std::size_t offset) const;  // four bytes as text; empty outside
};

// Size of a box header starting at p with 'available' bytes, and the whole box size.
// Returns false for a header that does not fit or declares a size smaller than itself.
bool ParseBoxHeader(const std::uint8_t* p, std::uint64_t available, std::uint64_t& headerSize, std::uint64_t& boxSize,
                    std::string_view& type);

// Whether a box of this type may stand at the top of an MP4/MOV file.
bool IsMp4TopLevelType(std::string_view type);

}  // namespace vizo
