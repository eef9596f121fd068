#pragma once
// 24-bit BMP files: a 14-byte file header, a 40-byte info header with a positive height (rows
// stored bottom-up), and rows of three bytes a pixel (blue, green, red) padded to four bytes.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace vizo {

// Fills row y (0 = top) with width * 3 bytes, blue, green, red for each pixel.
using BmpRowSource = std::function<void(int y, std::uint8_t* bgr)>;

// Bytes of the padded pixel data of one row.
std::size_t BmpRowBytes(int width);

// The whole file; empty for a width or height below 1.
std::string EncodeBmp24(int width, int height, const BmpRowSource& row);

// Writes the file, replacing an older one; false, with the reason in error, when it could not.
bool WriteBmp24(const std::filesystem::path& file, int width, int height, const BmpRowSource& row,
                std::string* error = nullptr);

}  // namespace vizo
