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

  // Calls visit(type, payload, whole) for each direct child in order, until it returns false or a
  // header is broken; whole holds the child's bytes with its header, as they stand.
  template <typename Visit>
  void ForEachChild(Visit visit) const;
};

// Size of a box header starting at p with 'available' bytes, and the whole box size.
// Returns false for a header that does not fit or declares a size smaller than itself.
bool ParseBoxHeader(const std::uint8_t* p, std::uint64_t available, std::uint64_t& headerSize, std::uint64_t& boxSize,
                    std::string_view& type);

// Whether a box of this type may stand at the top of an MP4/MOV file.
bool IsMp4TopLevelType(std::string_view type);

// Walks a run-length sample table of 8-byte entries after its entry count (stts: count, delta;
// ctts: count, offset), calling each(sample, value) for the samples 0 ... limit - 1 as far as the
// runs reach. Returns how many samples the runs covered; nothing when the box cannot hold its
// entries.
template <typename Each>
std::optional<std::uint64_t> ForEachRunSample(const Mp4Box& table, std::uint64_t limit, Each each) {
  const std::uint64_t entries = table.U32(4);
  if (!table.Has(8, entries * 8)) return std::nullopt;
  std::uint64_t sample = 0;
  for (std::uint64_t e = 0; e < entries && sample < limit; ++e) {
    const std::uint32_t runs = table.U32(8 + 8 * e);
    const std::uint32_t value = table.U32(12 + 8 * e);
    for (std::uint32_t r = 0; r < runs && sample < limit; ++r, ++sample) each(sample, value);
  }
  return sample;
}

template <typename Visit>
void Mp4Box::ForEachChild(Visit visit) const {
  std::size_t pos = 0;
  while (pos + 8 <= size) {
    std::uint64_t header = 0;
    std::uint64_t boxSize = 0;
    std::string_view boxType;
    if (!ParseBoxHeader(data + pos, size - pos, header, boxSize, boxType)) return;
    const std::string_view whole(reinterpret_cast<const char*>(data + pos), static_cast<std::size_t>(boxSize));
    if (!visit(boxType, Mp4Box{data + pos + header, static_cast<std::size_t>(boxSize - header)}, whole)) return;
    pos += static_cast<std::size_t>(boxSize);
  }
}

}  // namespace vizo
