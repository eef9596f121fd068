#pragma once
// A small GIF writer for the report's pictures: one frame, one colour table of up to 256
// colours, LZW-compressed pixel indices, and optionally one transparent colour.

#include <cstdint>
#include <string>
#include <vector>

namespace vizo {

struct GifPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> palette;  // 0xRRGGBB, 1 ... 256 colours
  std::vector<std::uint8_t> indices;   // width * height, rows top-down
  int transparentIndex = -1;           // -1: none
};

// The file's bytes; empty when the picture is not consistent (sizes, palette, an index
// outside the palette).
std::string EncodeGif(const GifPicture& picture);

}  // namespace vizo
