#pragma once
// Bilinear shrinking by up to half across, of 8-bit planes and of rows of 32-bit pixels, for
// the last step after halving and for the slight shrink of a full screen. libyuv's column
// filter for 8-bit planes steps two pixels at a time; this one filters 8 bytes of output a
// 128-bit step (16 with AVX2) with byte shuffles whose masks and weights are worked out once
// per pair of widths. The sample positions are libyuv's bilinear ones (centred, 16.16 fixed
// point), so pictures match its filter within a level or two.

#include <cstdint>
#include <vector>

namespace vizo {

// The instruction sets the filter has a path for, plainest first.
enum class SimdLevel { None, Ssse3, Avx2 };

// The best of them this processor runs.
SimdLevel BestSimdLevel();

// The column tables of the SIMD paths for one pair of widths, by group of 8 output bytes (the last one may overlap the
// one before): where its output and its 16-byte source window start, in bytes, the shuffle picking each output byte's
// pair of source bytes out of the window, and the pairs' weights.
struct ShuffleGroups {
  std::vector<std::int32_t> first;
  std::vector<std::int32_t> start;
  std::vector<std::uint8_t> masks;    // 16 a group
  std::vector<std::uint8_t> weights;  // 16 a group
  int even = 0;                       // the leading groups exactly 8 bytes apart
};

class CPlaneScaler {
 public:
  // A level above the processor's best is lowered to it.
  explicit CPlaneScaler(SimdLevel level = BestSimdLevel());

  // Whether the filter takes these sizes: narrower by at most half, and no taller.
  static bool Takes(int sourceWidth, int sourceHeight, int width, int height);

  // Writes the target rows [top, bottom) of an 8-bit plane scaled to width x height into dst,
  // whose first row is target row top. Reads and writes nothing outside the rows' widths.
  void Scale(const std::uint8_t* src, int srcStride, int sourceWidth, int sourceHeight, std::uint8_t* dst,
             int dstStride, int width, int height, int top, int bottom);
  // The same for 32-bit pixels (each byte filtered on its own). Only the source rows these
  // target rows need are read: src may point before a band holding just those.
  void ScalePixels(const std::uint8_t* src, int srcStride, int sourceWidth, int sourceHeight, std::uint8_t* dst,
                   int dstStride, int width, int height, int top, int bottom);
  // The source rows [first, last) that target rows [top, bottom) of such a scaling read.
  static void SourceRows(int sourceHeight, int height, int top, int bottom, int* first, int* last);

  SimdLevel Level() const { return level_; }

 private:
  void Prepare(int sourceWidth, int width, int bytes);
  void RowC(const std::uint8_t* row0, const std::uint8_t* row1, int rowWeight, std::uint8_t* dst) const;
  void ColumnsC(const std::uint8_t* row, std::uint8_t* dst) const;

  SimdLevel level_;
  int sourceWidth_ = 0;
  int width_ = 0;
  int bytes_ = 0;  // of a sample
  // By output column: the left source sample and the two weights (summing to 128) of it and
  // its right neighbour; a column on a sample takes it twice at half weight each.
  std::vector<std::int32_t> left_;
  std::vector<std::int32_t> right_;
  std::vector<std::uint8_t> weights_;  // pairs
  ShuffleGroups groups_;               // the tables of the SIMD paths
  std::vector<std::uint8_t> row_;      // a row of pixels filtered down, for ScalePixels
};

}  // namespace vizo
