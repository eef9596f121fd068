/*
 * Walks RIFF chunks in memory: Child steps from header to header and returns a view of the
 * matching payload, which can be searched the same way, so the bytes must outlive it.
 */
#include "player/RiffChunk.h"

namespace vizo {

std::uint32_t ReadLe32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

std::optional<RiffChunk> RiffChunk::Child(std::string_view id, std::string_view listType, int index) const {
  std::size_t pos = 0;
  while (Has(pos, 8)) {
    const std::string_view chunkId = Type4(pos);
    const std::uint32_t payload = U32(pos + 4);
    // A chunk running past its parent is cut at the parent's end (a truncated header list).
    const std::size_t available = size - pos - 8;
    const std::size_t length = payload < available ? payload : available;
    const bool isList = chunkId == "LIST" && length >= 4;
    const bool match = chunkId == id && (!isList || listType.empty() || Type4(pos + 8) == listType);
    if (match && index-- == 0) {
      const std::size_t skip = isList ? 12 : 8;
      // A 'LIST' payload of 100 bytes yields 96 bytes starting 12 past pos, since the list type is
      // skipped as well.
      return RiffChunk{data + pos + skip, length - (skip - 8)};
    }
    // Steps by the stored size, not the cut one, so a chunk running past its parent ends the
    // search.
    const std::uint64_t span = RiffChunkSpan(payload);
    if (span > size - pos) break;
    pos += static_cast<std::size_t>(span);
  }
  return std::nullopt;
}

std::uint32_t RiffChunk::U32(std::size_t offset) const { return Has(offset, 4) ? ReadLe32(data + offset) : 0; }

std::string_view RiffChunk::Type4(std::size_t offset) const {
  if (!Has(offset, 4)) return {};
  return {reinterpret_cast<const char*>(data + offset), 4};
}

}  // namespace vizo
