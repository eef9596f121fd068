#include "player/Mp4Box.h"

#include <array>

namespace vizo {

bool IsMp4TopLevelType(std::string_view type) {
  static constexpr std::array<std::string_view, 13> kKnown = {"ftyp", "moov", "mdat", "free", "skip", "wide", "pnot",
                                                              "uuid", "meta", "moof", "mfra", "styp", "sidx"};
  for (auto k : kKnown) {
    if (k == type) return true;
  }
  return false;
}

bool ParseBoxHeader(const std::uint8_t* p, std::uint64_t available, std::uint64_t& headerSize, std::uint64_t& boxSize,
                    std::string_view& type) {
  if (available < 8) return false;
  // Capped at the longest header, 16 bytes: available may count file bytes that are not in memory
  // at p.
  const Mp4Box view{p, static_cast<std::size_t>(available < 16 ? available : 16)};
  boxSize = view.U32(0);
  type = view.Type4(4);
  headerSize = 8;
  if (boxSize == 1) {
    if (available < 16) return false;
    boxSize = view.U64(8);
    headerSize = 16;
  } else if (boxSize == 0) {
    boxSize = available;  // runs to the end of its parent
  }
  // The lower bound keeps boxSize - headerSize from wrapping and makes each step of a walk advance
  // by at least 8 bytes.
  return boxSize >= headerSize && boxSize <= available;
}

std::optional<Mp4Box> Mp4Box::Child(std::string_view type, int index) const {
  std::optional<Mp4Box> found;
  ForEachChild([&](std::string_view boxType, const Mp4Box& child, std::string_view) {
    if (boxType == type && index-- == 0) found = child;
    return !found;
  });
  return found;
}

std::vector<Mp4Box> Mp4Box::Children(std::string_view type) const {
  std::vector<Mp4Box> found;
  ForEachChild([&](std::string_view boxType, const Mp4Box& child, std::string_view) {
    if (boxType == type) found.push_back(child);
    return true;
  });
  return found;
}

std::optional<Mp4Box> Mp4Box::Find(std::string_view path) const {
  std::optional<Mp4Box> box = *this;
  while (box && !path.empty()) {
    const auto slash = path.find('/');
    // Takes the first match at each level and never backtracks to a later sibling; an empty path
    // yields this box itself.
    box = box->Child(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return box;
}

std::uint32_t Mp4Box::U32(std::size_t offset) const {
  if (!Has(offset, 4)) return 0;
  const std::uint8_t* p = data + offset;
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Each half is checked separately, so a payload ending after the high half gives zero low bits.
std::uint64_t Mp4Box::U64(std::size_t offset) const { return (std::uint64_t{U32(offset)} << 32) | U32(offset + 4); }

std::string_view Mp4Box::Type4(std::size_t offset) const {
  if (!Has(offset, 4)) return {};
  return {reinterpret_cast<const char*>(data + offset), 4};
}

}  // namespace vizo
