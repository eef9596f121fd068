// The GIF writer: the smallest picture byte for byte, and larger pictures (many colours, noise
// that fills the code table) read back by Qt's GIF reader pixel for pixel.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <random>

#include "report/GifWriter.h"

namespace vizo {
namespace {

TEST(GifWriter, OnePixelIsTheClassicSmallestFile) {
  GifPicture p{1, 1, {0xFFFFFF, 0x000000}, {0}, -1};
  // The length 35 is passed explicitly because the bytes contain zeros, at which the string would
  // otherwise end.
  const std::string expected(
      "GIF89a\x01\x00\x01\x00\xF0\x00\x00"
      "\xFF\xFF\xFF\x00\x00\x00"
      "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00"
      "\x02\x02\x44\x01\x00\x3B",
      35);
  EXPECT_EQ(EncodeGif(p), expected);
}

// An empty result is how the encoder reports a refusal. The last case has zero pixels and zero
// indices, so the counts agree and only the width is at fault.
TEST(GifWriter, RefusesInconsistentPictures) {
  EXPECT_TRUE(EncodeGif({2, 2, {0}, {0, 0, 0}, -1}).empty());  // too few indices
  EXPECT_TRUE(EncodeGif({1, 1, {}, {0}, -1}).empty());         // no palette
  EXPECT_TRUE(EncodeGif({1, 1, {0, 1}, {2}, -1}).empty());     // index outside the palette
  EXPECT_TRUE(EncodeGif({1, 1, {0, 1}, {0}, 2}).empty());      // transparent index outside
  EXPECT_TRUE(EncodeGif({0, 1, {0, 1}, {}, -1}).empty());      // no size
}

struct GifCase {
  const char* what;
  int width;
  int height;
  int colours;
  bool noise;  // random pixels fill the code table and force clear codes
  // Palette index of the see-through colour, or -1 for none.
  int transparent;
};

class GifRoundTrip : public ::testing::TestWithParam<GifCase> {};

TEST_P(GifRoundTrip, QtReadsBackEveryPixel) {
  const GifCase& c = GetParam();
  GifPicture p;
  p.width = c.width;
  p.height = c.height;
  p.transparentIndex = c.transparent;
  // The step is odd, so no two of up to 256 entries coincide after masking to 24 bits, and a wrong
  // index shows as a wrong colour. Entry 1 is 0x112233.
  for (int i = 0; i < c.colours; ++i)
    p.palette.push_back(static_cast<std::uint32_t>(i * 0x010203 + 0x102030) & 0xFFFFFF);
  // The fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      // Without noise the picture is blocks 7 wide and 5 high: at x = 8, y = 5 the index is (1 +
      // 1) % colours.
      const int v = c.noise ? static_cast<int>(random() % c.colours) : (x / 7 + y / 5) % c.colours;
      p.indices.push_back(static_cast<std::uint8_t>(v));
    }
  }
  const std::string bytes = EncodeGif(p);
  ASSERT_FALSE(bytes.empty());
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  // The buffer works on data without copying it, so data must outlive the buffer and the reader.
  QBuffer buffer(&data);
  QImageReader reader(&buffer, "gif");
  QImage image = reader.read();
  ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
  ASSERT_EQ(image.size(), QSize(c.width, c.height));
  image = image.convertToFormat(QImage::Format_ARGB32);
  // Mismatches are counted and checked once, as a broken picture could otherwise report up to
  // 128000 failures.
  int wrong = 0;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const int index = p.indices[static_cast<std::size_t>(y) * c.width + x];
      const QRgb got = image.pixel(x, y);
      // A transparent pixel is judged by its alpha alone. With -1 no index matches, so every pixel
      // must be opaque and have its palette colour.
      if (index == c.transparent) {
        wrong += qAlpha(got) != 0;
      } else {
        wrong += qAlpha(got) != 255 || (got & 0xFFFFFF) != p.palette[index];
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, GifRoundTrip,
                         ::testing::Values(GifCase{"two colours", 9, 9, 2, false, -1},
                                           GifCase{"three colours", 13, 7, 3, true, -1},
                                           GifCase{"transparent", 5, 5, 4, false, 0},
                                           GifCase{"full table of noise", 286, 266, 256, true, -1},
                                           GifCase{"sixteen colours of noise", 640, 200, 16, true, -1},
                                           GifCase{"bands", 615, 40, 64, false, -1}),
                         [](const auto& info) {
                           // Test names may not contain spaces, so "two colours" becomes
                           // two_colours.
                           std::string name = info.param.what;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace vizo
