// The BMP writer's bytes: headers, bottom-up rows and their padding for odd and even widths.

#include <gtest/gtest.h>

#include "report/BmpWriter.h"
#include "support/FileBytes.h"
#include "support/FullDisk.h"
#include "support/TempDir.h"

namespace vizo {
namespace {

// Pixel (x, y) of the test pictures: blue = x, green = y, red = 0x80 + x + y.
void TestRow(int width, int y, std::uint8_t* bgr) {
  // The caller provides at least width * 3 bytes. The padding is not touched here, so the zeros
  // the tests expect there come from the writer. Blue keeps the low eight bits of x: column 299
  // gives 299 - 256 = 43.
  for (int x = 0; x < width; ++x) {
    bgr[x * 3] = static_cast<std::uint8_t>(x);
    bgr[x * 3 + 1] = static_cast<std::uint8_t>(y);
    bgr[x * 3 + 2] = static_cast<std::uint8_t>(0x80 + x + y);
  }
}

// The writer asks for rows by y, and the expected bytes show that y = 0 ends up last in the file.
std::string Encode(int width, int height) {
  return EncodeBmp24(width, height, [width](int y, std::uint8_t* bgr) { TestRow(width, y, bgr); });
}

// Built from a list because the headers are full of zero bytes, at which a string made from a
// plain literal would end.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// The size field holds 78: 54 header bytes plus 2 rows of 12.
TEST(BmpWriter, OddWidthRowsArePaddedWithZeros) {
  // 3 x 2: rows of 9 bytes padded to 12, the bottom row first.
  const std::string expected = Bytes({
      'B', 'M', 78,   0, 0, 0,    0, 0, 0,    0, 54, 0, 0, 0,                     // file header
      40,  0,   0,    0, 3, 0,    0, 0, 2,    0, 0,  0, 1, 0, 24, 0, 0, 0, 0, 0,  // info header ...
      0,   0,   0,    0, 0, 0,    0, 0, 0,    0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0,  // ... sizes, resolutions, colours
      0,   1,   0x81, 1, 1, 0x82, 2, 1, 0x83, 0, 0,  0,                           // row y = 1
      0,   0,   0x80, 1, 0, 0x81, 2, 0, 0x82, 0, 0,  0,                           // row y = 0
  });
  EXPECT_EQ(Encode(3, 2), expected);
}

// Four pixels take 4 * 3 = 12 bytes, already a multiple of four, so the file is 78 bytes like the
// three-pixel one.
TEST(BmpWriter, EvenWidthOfFourHasNoPadding) {
  const std::string expected = Bytes({
      'B', 'M', 78, 0, 0,    0, 0, 0,    0, 0, 54,   0, 0, 0,    40, 0, 0,    0, 4, 0,    0, 0, 2,    0, 0, 0,
      1,   0,   24, 0, 0,    0, 0, 0,    0, 0, 0,    0, 0, 0,    0,  0, 0,    0, 0, 0,    0, 0, 0,    0, 0, 0,
      0,   0,   0,  1, 0x81, 1, 1, 0x82, 2, 1, 0x83, 3, 1, 0x84, 0,  0, 0x80, 1, 0, 0x81, 2, 0, 0x82, 3, 0, 0x83,
  });
  EXPECT_EQ(Encode(4, 2), expected);
}

// rowBytes is the stored length including padding: width 5 needs 15 bytes and is stored in 16.
struct SizeCase {
  int width;
  int height;
  std::size_t rowBytes;
};

class BmpSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BmpSizes, FileSizeAndRowsFollowTheWidth) {
  const auto [width, height, rowBytes] = GetParam();
  EXPECT_EQ(BmpRowBytes(width), rowBytes);
  const std::string bmp = Encode(width, height);
  // Ends the test on a wrong size, since the checks below index straight into the bytes.
  ASSERT_EQ(bmp.size(), 54 + rowBytes * height);
  // Reads four bytes, low byte first. The unsigned casts keep bytes from 0x80 up from turning
  // negative and spoiling the upper bits.
  auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(
        static_cast<unsigned char>(bmp[at]) | static_cast<unsigned char>(bmp[at + 1]) << 8 |
        static_cast<unsigned char>(bmp[at + 2]) << 16 | static_cast<unsigned char>(bmp[at + 3]) << 24);
  };
  EXPECT_EQ(u32(2), bmp.size());
  EXPECT_EQ(u32(18), static_cast<std::uint32_t>(width));
  EXPECT_EQ(u32(22), static_cast<std::uint32_t>(height));
  EXPECT_EQ(u32(34), 0u);  // image size 0 for uncompressed pictures
  for (int y = 0; y < height; ++y) {
    // Rows are stored bottom first: for 2 x 3 with 8-byte rows, y = 0 starts at 54 + 2 * 8 = 70
    // and y = 2 at 54.
    const std::size_t row = 54 + (height - 1 - y) * rowBytes;
    EXPECT_EQ(static_cast<unsigned char>(bmp[row + 1]), y);  // green of the first pixel is its row
    // Width 2 checks bytes 6 and 7 of each row; width 300 has none to check.
    for (std::size_t pad = width * 3; pad < rowBytes; ++pad) EXPECT_EQ(bmp[row + pad], 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, BmpSizes,
                         ::testing::Values(SizeCase{1, 1, 4}, SizeCase{2, 3, 8}, SizeCase{5, 2, 16}, SizeCase{6, 2, 20},
                                           SizeCase{7, 1, 24}, SizeCase{300, 4, 900}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(BmpWriter, TheMapPictureHasNoPadding) { EXPECT_EQ(BmpRowBytes(300) * 450, 405000u); }

TEST(BmpWriter, EmptyPicturesAndFailedWritesAreRefused) {
  EXPECT_TRUE(Encode(0, 5).empty());
  EXPECT_TRUE(Encode(5, 0).empty());
  test::TempDir dir;
  // Ignores the row number, as only the file's size and existence matter here.
  const auto row = [](int, std::uint8_t* bgr) { TestRow(2, 0, bgr); };
  std::string error;
  EXPECT_TRUE(WriteBmp24(dir.path() / "a.bmp", 2, 2, row, &error)) << error;
  EXPECT_EQ(test::ReadBytes(dir.path() / "a.bmp").size(), 54u + 16u);
  EXPECT_FALSE(WriteBmp24(dir.path() / "no" / "a.bmp", 2, 2, row, &error));
  test::FullDisk full(20);
  // The whole file would be 70 bytes, well over the 20 given here; the failed write must leave no
  // partial file.
  EXPECT_FALSE(WriteBmp24(dir.path() / "b.bmp", 2, 2, row, &error));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "b.bmp"));
}

}  // namespace
}  // namespace vizo
