// The bilinear shrink of 8-bit planes and of 32-bit pixel rows against libyuv's bilinear
// filter and against the same positions computed exactly, on every instruction set path, for
// sizes with odd widths, widths off the SIMD steps, single rows and two-column planes; and
// that no byte outside a row's width is read or written.

#include <gtest/gtest.h>
#include <libyuv/scale.h>
#include <libyuv/scale_argb.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "player/PlaneScale.h"

namespace vizo {
namespace {

struct Sizes {
  int sourceWidth, sourceHeight, width, height;
};

// From the views' sizes (full screen less a bar, the step after halving for the main and the
// rear view) to small and odd ones, ratios 1.01x to 2x across.
const Sizes kSizes[] = {
    {1920, 1080, 1849, 1040}, {960, 540, 800, 450}, {480, 270, 400, 225}, {240, 135, 224, 126}, {120, 67, 112, 63},
    {1000, 7, 503, 4},        {63, 5, 33, 5},       {33, 9, 17, 9},       {31, 7, 17, 5},       {17, 3, 9, 2},
    {16, 4, 15, 4},           {40, 1, 23, 1},       {2, 3, 1, 2},         {3, 2, 2, 1},         {9, 9, 5, 9},
    {100, 50, 99, 49},        {64, 32, 32, 31},     {200, 3, 101, 3},     {47, 20, 45, 11},     {1921, 2, 1000, 1},
};

std::string Name(const Sizes& s, SimdLevel level) {
  static const char* const kLevels[] = {"C", "SSSE3", "AVX2"};
  return std::to_string(s.sourceWidth) + "x" + std::to_string(s.sourceHeight) + " to " + std::to_string(s.width) + "x" +
         std::to_string(s.height) + " " + kLevels[static_cast<int>(level)];
}

std::vector<SimdLevel> Levels() {
  std::vector<SimdLevel> levels;
  for (int l = 0; l <= static_cast<int>(BestSimdLevel()); ++l) levels.push_back(static_cast<SimdLevel>(l));
  return levels;
}

// Rows whose every byte outside their width is an unmapped page away or unmapped: each row
// ends (or starts) against a page that may not be touched, so a read or write past its end
// (or before its start) stops the test. Rows can be closed off as well.
class GuardedRows {
 public:
  GuardedRows(int rows, int rowBytes, bool againstEnd) : rows_(rows) {
    const std::size_t page = page_;
    span_ = (static_cast<std::size_t>(rowBytes) + page - 1) / page * page;
    stride_ = span_ + page;  // each row's pages, then a guard page
    size_ = page + stride_ * static_cast<std::size_t>(rows);
    void* base = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    base_ = base == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(base);
    if (!base_) return;
    mprotect(base_, page, PROT_NONE);
    for (int r = 0; r < rows; ++r) mprotect(Pages(r) + span_, page, PROT_NONE);
    first_ = Pages(0) + (againstEnd ? span_ - static_cast<std::size_t>(rowBytes) : 0);
  }
  ~GuardedRows() {
    if (base_) munmap(base_, size_);
  }
  GuardedRows(const GuardedRows&) = delete;
  GuardedRows& operator=(const GuardedRows&) = delete;

  bool Ok() const { return base_ != nullptr; }
  std::uint8_t* Row(int r) { return first_ + stride_ * static_cast<std::size_t>(r); }
  int Stride() const { return static_cast<int>(stride_); }
  // Rows outside [first, last) become unreadable.
  void Only(int first, int last) {
    for (int r = 0; r < rows_; ++r) {
      if (r < first || r >= last) mprotect(Pages(r), span_, PROT_NONE);
    }
  }

 private:
  std::uint8_t* Pages(int r) const { return base_ + page_ + stride_ * static_cast<std::size_t>(r); }

  int rows_;
  std::size_t page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  std::size_t span_ = 0, stride_ = 0, size_ = 0;
  std::uint8_t* base_ = nullptr;
  std::uint8_t* first_ = nullptr;
};

// Random bytes, or ramps across and down steep enough that a sample out of place is off.
void Fill(std::vector<std::uint8_t>& bytes, int width, int height, int channels, bool random, unsigned seed) {
  std::mt19937 generator(seed);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width * channels; ++x) {
      const int c = x % channels;
      bytes[static_cast<std::size_t>(y) * width * channels + x] =
          random ? static_cast<std::uint8_t>(generator())
                 : static_cast<std::uint8_t>((x / channels * (3 + c) + y * 5 + 40 * c) % 256);
    }
  }
}

// libyuv's positions (16.16, fractions of 7 bits across and 8 down, as its SIMD rows take
// them) with exact arithmetic.
double Exact(const std::vector<std::uint8_t>& src, const Sizes& s, int channels, int x, int y, int c) {
  const auto position = [](int source, int target, int i, int bits) {
    const std::int64_t step = (std::int64_t{source} << 16) / target;
    const std::int64_t p = std::min<std::int64_t>((step >> 1) - 32768 + i * step, std::int64_t{source - 1} << 16);
    return std::pair<int, double>(static_cast<int>(p >> 16),
                                  static_cast<double>((p >> (16 - bits)) & ((1 << bits) - 1)) / (1 << bits));
  };
  const auto [left, fx] = position(s.sourceWidth, s.width, x, 7);
  const auto [upper, fy] = position(s.sourceHeight, s.height, y, 8);
  const int right = std::min(left + 1, s.sourceWidth - 1), lower = std::min(upper + 1, s.sourceHeight - 1);
  const auto at = [&](int col, int row) {
    return static_cast<double>(src[(static_cast<std::size_t>(row) * s.sourceWidth + col) * channels + c]);
  };
  const double top = at(left, upper) * (1 - fx) + at(right, upper) * fx;
  const double bottom = at(left, lower) * (1 - fx) + at(right, lower) * fx;
  return top * (1 - fy) + bottom * fy;
}

// The largest difference between two pictures of the same size.
int Worst(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  int worst = 0;
  for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
  return worst;
}

// libyuv takes a shortcut with its own weights for these.
bool LibyuvSpecialCase(const Sizes& s) {
  return (4 * s.width == 3 * s.sourceWidth && 4 * s.height == 3 * s.sourceHeight) ||
         (2 * s.width == s.sourceWidth && 2 * s.height == s.sourceHeight);
}

class PlaneScaleTest : public ::testing::TestWithParam<int> {};

// Planes (1 byte a sample) and pixels (4), through the scaler in bands of rows.
void Scaled(CPlaneScaler& scaler, int channels, const std::vector<std::uint8_t>& src, const Sizes& s,
            std::vector<std::uint8_t>& out, int band) {
  out.assign(static_cast<std::size_t>(s.width) * s.height * channels, 0);
  for (int top = 0; top < s.height; top += band) {
    const int bottom = std::min(s.height, top + band);
    std::uint8_t* dst = out.data() + static_cast<std::size_t>(top) * s.width * channels;
    if (channels == 1) {
      scaler.Scale(src.data(), s.sourceWidth, s.sourceWidth, s.sourceHeight, dst, s.width, s.width, s.height, top,
                   bottom);
    } else {
      scaler.ScalePixels(src.data(), s.sourceWidth * 4, s.sourceWidth, s.sourceHeight, dst, s.width * 4, s.width,
                         s.height, top, bottom);
    }
  }
}

TEST_P(PlaneScaleTest, MatchesLibyuvAndTheExactValuesOnEveryPath) {
  const int channels = GetParam();
  for (const Sizes& s : kSizes) {
    ASSERT_TRUE(CPlaneScaler::Takes(s.sourceWidth, s.sourceHeight, s.width, s.height));
    for (const bool random : {false, true}) {
      std::vector<std::uint8_t> src(static_cast<std::size_t>(s.sourceWidth) * s.sourceHeight * channels);
      Fill(src, s.sourceWidth, s.sourceHeight, channels, random, static_cast<unsigned>(s.width));
      std::vector<std::uint8_t> libyuv(static_cast<std::size_t>(s.width) * s.height * channels);
      if (channels == 1) {
        libyuv::ScalePlane(src.data(), s.sourceWidth, s.sourceWidth, s.sourceHeight, libyuv.data(), s.width, s.width,
                           s.height, libyuv::kFilterBilinear);
      } else {
        libyuv::ARGBScale(src.data(), s.sourceWidth * 4, s.sourceWidth, s.sourceHeight, libyuv.data(), s.width * 4,
                          s.width, s.height, libyuv::kFilterBilinear);
      }
      std::vector<std::uint8_t> plain;
      for (const SimdLevel level : Levels()) {
        SCOPED_TRACE(Name(s, level) + (random ? " random" : " ramps"));
        CPlaneScaler scaler(level);
        ASSERT_EQ(scaler.Level(), level);
        std::vector<std::uint8_t> got;
        Scaled(scaler, channels, src, s, got, s.height);
        double worstExact = 0;
        for (int y = 0; y < s.height; ++y) {
          for (int x = 0; x < s.width; ++x) {
            for (int c = 0; c < channels; ++c) {
              const double want = Exact(src, s, channels, x, y, c);
              worstExact = std::max(worstExact,
                                    std::abs(got[(static_cast<std::size_t>(y) * s.width + x) * channels + c] - want));
            }
          }
        }
        EXPECT_LE(worstExact, 1.0);
        // libyuv's filter of 32-bit pixels weighs the two samples 127 in all and drops the
        // remainder, so it comes out up to a level lower than its planes' filter.
        if (!LibyuvSpecialCase(s)) {
          EXPECT_LE(Worst(got, libyuv), channels == 1 ? 2 : 3);
        }
        // Every path computes the same integers, and bands of rows come out as the whole.
        if (level == SimdLevel::None) {
          plain = got;
        } else {
          EXPECT_EQ(Worst(got, plain), 0);
        }
        std::vector<std::uint8_t> banded;
        Scaled(scaler, channels, src, s, banded, 3);
        EXPECT_EQ(Worst(banded, got), 0);
      }
    }
  }
}

// Every row against unmapped memory at its end and then at its start, the source's and the
// target's, and for pixels only the source rows the band says it reads readable.
TEST_P(PlaneScaleTest, TouchesNothingOutsideTheRows) {
  const int channels = GetParam();
  for (const Sizes& s : kSizes) {
    for (const bool againstEnd : {true, false}) {
      for (const SimdLevel level : Levels()) {
        SCOPED_TRACE(Name(s, level) + (againstEnd ? " rows end on a guard" : " rows start on a guard"));
        const int top = s.height / 3, bottom = std::max(top + 1, s.height * 2 / 3);
        int first = 0, last = s.sourceHeight;
        if (channels == 4) CPlaneScaler::SourceRows(s.sourceHeight, s.height, top, bottom, &first, &last);
        GuardedRows src(s.sourceHeight, s.sourceWidth * channels, againstEnd);
        GuardedRows dst(bottom - top, s.width * channels, againstEnd);
        ASSERT_TRUE(src.Ok() && dst.Ok());
        std::vector<std::uint8_t> whole(static_cast<std::size_t>(s.sourceWidth) * s.sourceHeight * channels);
        Fill(whole, s.sourceWidth, s.sourceHeight, channels, false, 1);
        for (int r = 0; r < s.sourceHeight; ++r) {
          std::copy_n(whole.data() + static_cast<std::size_t>(r) * s.sourceWidth * channels, s.sourceWidth * channels,
                      src.Row(r));
        }
        src.Only(first, last);
        CPlaneScaler scaler(level);
        if (channels == 1) {
          scaler.Scale(src.Row(0), src.Stride(), s.sourceWidth, s.sourceHeight, dst.Row(0), dst.Stride(), s.width,
                       s.height, top, bottom);
        } else {
          scaler.ScalePixels(src.Row(0), src.Stride(), s.sourceWidth, s.sourceHeight, dst.Row(0), dst.Stride(), s.width,
                             s.height, top, bottom);
        }
        // The rows written are the ones asked for.
        std::vector<std::uint8_t> want;
        Scaled(scaler, channels, whole, s, want, s.height);
        for (int r = top; r < bottom; ++r) {
          const std::uint8_t* row = dst.Row(r - top);
          ASSERT_TRUE(
              std::equal(row, row + s.width * channels, want.data() + static_cast<std::size_t>(r) * s.width * channels))
              << "row " << r;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, PlaneScaleTest, ::testing::Values(1, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 1 ? std::string("Planes") : std::string("Pixels");
                         });

}  // namespace
}  // namespace vizo
