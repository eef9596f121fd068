#pragma once
// The top-level boxes of an MP4/MOV file, walked once and shared by every reader that looks
// for records in it (text tracks, camera boxes, blocks inside the media data).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "player/CountingFile.h"
#include "player/Mp4Box.h"

namespace vizo {

struct Mp4TopBox {
  std::string type;
  std::uint64_t offset = 0;      // where the box header starts
  std::uint64_t headerSize = 0;  // 8 or 16
  std::uint64_t size = 0;        // the whole box

  std::uint64_t PayloadOffset() const { return offset + headerSize; }
  std::uint64_t PayloadSize() const { return size - headerSize; }
};

struct Mp4TopLevel {
  // In file order. A box cut off by the end of the file ends the list; media data cut off is
  // kept, up to the end of the file.
  std::vector<Mp4TopBox> boxes;
  std::vector<std::uint8_t> moov;  // the payload of the first movie box, when there is one
  bool hasMoov = false;
  bool fragmented = false;  // the movie box announces fragments (mvex)

  Mp4Box Moov() const { return Mp4Box{moov.data(), moov.size()}; }
  // The first top-level box of a type, or nullptr.
  const Mp4TopBox* Find(const std::string& type) const;
};

// Nothing when the file does not open with an MP4/MOV box or its movie box is unreadably large.
std::optional<Mp4TopLevel> ReadMp4TopLevel(CCountingFile& file);

// Reads a top-level box's payload (at most maxBytes of it); false when the file ends first.
bool ReadBoxPayload(CCountingFile& file, const Mp4TopBox& box, std::uint64_t maxBytes, std::vector<std::uint8_t>& out);

}  // namespace vizo
