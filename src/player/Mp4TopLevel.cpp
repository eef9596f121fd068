#include "player/Mp4TopLevel.h"

#include <algorithm>

namespace vizo {
namespace {

// The index of a long recording is a few hundred kilobytes; anything far larger is not ours.
constexpr std::uint64_t kMaxMoovSize = 64ull << 20;
// A fragmented recording (a camera that must survive a power cut) has one fragment a
// second or so; a file of far more is not one.
constexpr std::size_t kMaxTopLevelBoxes = 1u << 20;

}  // namespace

const Mp4TopBox* Mp4TopLevel::Find(const std::string& type) const {
  for (const Mp4TopBox& box : boxes) {
    if (box.type == type) return &box;
  }
  return nullptr;
}

std::optional<Mp4TopLevel> ReadMp4TopLevel(CCountingFile& file) {
  Mp4TopLevel layout;
  std::uint64_t pos = 0;
  for (std::size_t n = 0; n < kMaxTopLevelBoxes && pos + 8 <= file.Size(); ++n) {
    std::uint8_t header[16] = {};
    const std::uint64_t avail = file.Size() - pos;
    if (!file.ReadAt(pos, header, avail < 16 ? static_cast<std::size_t>(avail) : 16)) break;
    std::uint64_t headerSize = 0;
    std::uint64_t boxSize = 0;
    std::string_view type;
    // A box cut off by the end of the file ends the walk; what came before stays usable. Media
    // data cut off (a camera that lost power before writing its index) keeps what it holds.
    if (!ParseBoxHeader(header, avail, headerSize, boxSize, type)) {
      if (avail >= 8 && Mp4Box{header, 8}.Type4(4) == "mdat" && n > 0) {
        const std::uint64_t size = Mp4Box{header, 16}.U32(0) == 1 ? 16 : 8;
        if (avail > size) layout.boxes.push_back({"mdat", pos, size, avail});
      }
      break;
    }
    if (n == 0 && !IsMp4TopLevelType(type)) return std::nullopt;  // not an ISO media file
    layout.boxes.push_back({std::string(type), pos, headerSize, boxSize});
    if (type == "moov" && !layout.hasMoov) {
      const std::uint64_t payload = boxSize - headerSize;
      if (payload > kMaxMoovSize) return std::nullopt;
      layout.moov.resize(static_cast<std::size_t>(payload));
      if (!file.ReadAt(pos + headerSize, layout.moov.data(), layout.moov.size())) return std::nullopt;
      layout.hasMoov = true;
      layout.fragmented = layout.Moov().Child("mvex").has_value();
    }
    pos += boxSize;
  }
  return layout;
}

bool ReadBoxPayload(CCountingFile& file, const Mp4TopBox& box, std::uint64_t maxBytes, std::vector<std::uint8_t>& out) {
  const std::uint64_t size = std::min(box.PayloadSize(), maxBytes);
  out.resize(static_cast<std::size_t>(size));
  return file.ReadAt(box.PayloadOffset(), out.data(), out.size());
}

}  // namespace vizo
