#include "player/PlaneScale.h"

#include <immintrin.h>
#include <libyuv/planar_functions.h>

#include <algorithm>

namespace vizo {
namespace {

constexpr int kGroup = 8;    // output bytes of one 128-bit step
constexpr int kWindow = 16;  // source bytes such a step picks its samples from

// Every path computes the same integers: across, h = wl * left + wr * right with wl + wr = 128
// (pmaddubsw: the weights are signed bytes, so 128 itself is never used); down, the two rows'
// h blended with a rounded high multiply by the 8-bit row fraction scaled to 15 bits
// (pmulhrsw); the result rounded back down by 128 (pmulhrsw by 256).
int RoundedHigh(int a, int b) { return (a * b + 16384) >> 15; }

struct Groups {
  int count;
  int even;  // the leading groups exactly kGroup bytes apart
  const std::int32_t* first;
  const std::int32_t* start;
  const std::uint8_t* masks;
  const std::uint8_t* weights;
};

struct Rows {
  const std::uint8_t* row0;
  const std::uint8_t* row1;
  int rowWeight;  // of row1, 15 bits
  std::uint8_t* dst;
};

// The tables and row pointers are copied into locals: byte stores may alias anything, and
// would otherwise make the compiler load every pointer again at each step.

// Across and down at once: each group from both rows.
__attribute__((target("ssse3"))) void RowSsse3(const Groups& groups, const Rows& rows) {
  const auto [count, even, first, start, masks, weights] = groups;
  const auto [row0, row1, rowWeight, dst] = rows;
  const __m128i down = _mm_set1_epi16(static_cast<short>(rowWeight));
  const __m128i round = _mm_set1_epi16(256);
  for (int i = 0; i < count; ++i) {
    const __m128i mask = _mm_loadu_si128(reinterpret_cast<const __m128i*>(masks + i * kWindow));
    const __m128i weight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + i * kWindow));
    const __m128i a = _mm_maddubs_epi16(
        _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row0 + start[i])), mask), weight);
    const __m128i b = _mm_maddubs_epi16(
        _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row1 + start[i])), mask), weight);
    const __m128i v = _mm_add_epi16(a, _mm_mulhrs_epi16(_mm_sub_epi16(b, a), down));
    const __m128i out = _mm_mulhrs_epi16(v, round);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + first[i]), _mm_packus_epi16(out, out));
  }
}

// The source windows of two groups, one in each 128-bit lane (pshufb does not cross lanes).
__attribute__((target("avx2"))) inline __m256i Windows(const std::uint8_t* row, int lo, int hi) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + lo))),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + hi)), 1);
}

__attribute__((target("avx2"))) void RowAvx2(const Groups& groups, const Rows& rows) {
  const auto [count, even, first, start, masks, weights] = groups;
  const auto [row0, row1, rowWeight, dst] = rows;
  const __m256i down = _mm256_set1_epi16(static_cast<short>(rowWeight));
  const __m256i round = _mm256_set1_epi16(256);
  int i = 0;
  for (; i + 2 <= count; i += 2) {
    const __m256i mask = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(masks + i * kWindow));
    const __m256i weight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + i * kWindow));
    const int lo = start[i], hi = start[i + 1];
    const __m256i a = _mm256_maddubs_epi16(_mm256_shuffle_epi8(Windows(row0, lo, hi), mask), weight);
    const __m256i b = _mm256_maddubs_epi16(_mm256_shuffle_epi8(Windows(row1, lo, hi), mask), weight);
    const __m256i v = _mm256_add_epi16(a, _mm256_mulhrs_epi16(_mm256_sub_epi16(b, a), down));
    const __m256i out = _mm256_mulhrs_epi16(v, round);
    const __m256i packed = _mm256_packus_epi16(out, out);
    // Two stores of 8: the last group may overlap the one before it.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + first[i]), _mm256_castsi256_si128(packed));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + first[i + 1]), _mm256_extracti128_si256(packed, 1));
  }
  if (i < count) {
    const Groups last{1, 0, first + i, start + i, masks + i * kWindow, weights + i * kWindow};
    RowSsse3(last, rows);  // an AVX2 processor has SSSE3
  }
}

// Across only, from a row already filtered down.
__attribute__((target("ssse3"))) void ColumnsSsse3(const Groups& groups, const std::uint8_t* row, std::uint8_t* dst,
                                                   int from) {
  const auto [count, even, first, start, masks, weights] = groups;
  const __m128i round = _mm_set1_epi16(256);
  for (int i = from; i < count; ++i) {
    const __m128i mask = _mm_loadu_si128(reinterpret_cast<const __m128i*>(masks + i * kWindow));
    const __m128i weight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + i * kWindow));
    const __m128i window = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + start[i]));
    const __m128i out = _mm_mulhrs_epi16(_mm_maddubs_epi16(_mm_shuffle_epi8(window, mask), weight), round);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + first[i]), _mm_packus_epi16(out, out));
  }
}

// Groups k and k + 1 filtered across, as 16-bit values.
__attribute__((target("avx2"))) inline __m256i ColumnsOfTwo(const Groups& g, const std::uint8_t* row, int k) {
  const __m256i mask = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(g.masks + k * kWindow));
  const __m256i weight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(g.weights + k * kWindow));
  const __m256i window = Windows(row, g.start[k], g.start[k + 1]);
  return _mm256_mulhrs_epi16(_mm256_maddubs_epi16(_mm256_shuffle_epi8(window, mask), weight), _mm256_set1_epi16(256));
}

// Four groups a step with one 32-byte store where they lie end to end.
__attribute__((target("avx2"))) void ColumnsAvx2(const Groups& groups, const std::uint8_t* row, std::uint8_t* dst) {
  const Groups g = groups;
  int i = 0;
  for (; i + 4 <= g.even; i += 4) {
    // packus interleaves the lanes: groups i, i + 2, i + 1, i + 3; the permute puts them back.
    const __m256i packed = _mm256_packus_epi16(ColumnsOfTwo(g, row, i), ColumnsOfTwo(g, row, i + 2));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + g.first[i]), _mm256_permute4x64_epi64(packed, 0xd8));
  }
  ColumnsSsse3(g, row, dst, i);
}

// The two samples around a position (16.16) and the fraction (of `bits`) of the way from the
// first to the second.
struct Between {
  int first, second, fraction;
};
Between SamplesAround(int position, int bits, int samples) {
  const int at = position >> 16;
  return {at, std::min(at + 1, samples - 1), (position >> (16 - bits)) & ((1 << bits) - 1)};
}

// Positions as libyuv's bilinear shrink: a step of source / target in 16.16, starting half a
// step less half a sample in, so that the samples are centred.
int Step(int source, int target) { return static_cast<int>((std::int64_t{source} << 16) / target); }
int StartOf(int step) { return (step >> 1) - 32768; }

// The source row above target row j and the fraction (8 bits) of the way to the one below;
// on the last row the fraction is 0.
Between RowAt(int j, int sourceHeight, int height) {
  const int dy = Step(sourceHeight, height);
  const std::int64_t y = std::min<std::int64_t>(StartOf(dy) + std::int64_t{j} * dy, (sourceHeight - 1) << 16);
  return SamplesAround(static_cast<int>(y), 8, sourceHeight);
}

Groups ViewOf(const ShuffleGroups& g) {
  return {static_cast<int>(g.first.size()), g.even, g.first.data(), g.start.data(), g.masks.data(), g.weights.data()};
}

}  // namespace

SimdLevel BestSimdLevel() {
  static const SimdLevel best = [] {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return SimdLevel::Avx2;
    if (__builtin_cpu_supports("ssse3")) return SimdLevel::Ssse3;
    return SimdLevel::None;
  }();
  return best;
}

CPlaneScaler::CPlaneScaler(SimdLevel level) : level_(std::min(level, BestSimdLevel())) {}

bool CPlaneScaler::Takes(int sourceWidth, int sourceHeight, int width, int height) {
  return width > 0 && height > 0 && width < sourceWidth && sourceWidth <= 2 * width && height <= sourceHeight;
}

void CPlaneScaler::SourceRows(int sourceHeight, int height, int top, int bottom, int* first, int* last) {
  *first = RowAt(top, sourceHeight, height).first;
  *last = RowAt(bottom - 1, sourceHeight, height).second + 1;
}

void CPlaneScaler::Prepare(int sourceWidth, int width, int bytes) {
  if (sourceWidth == sourceWidth_ && width == width_ && bytes == bytes_) return;
  sourceWidth_ = sourceWidth;
  width_ = width;
  bytes_ = bytes;
  const int dx = Step(sourceWidth, width), x0 = StartOf(dx);
  left_.resize(static_cast<std::size_t>(width));
  right_.resize(left_.size());
  weights_.resize(2 * left_.size());
  for (int j = 0; j < width; ++j) {
    const Between b = SamplesAround(x0 + j * dx, 7, sourceWidth);
    left_[j] = b.first;
    // On a sample, it is taken twice at 64: 128 does not fit a signed byte.
    right_[j] = b.fraction ? b.second : b.first;
    weights_[2 * j] = static_cast<std::uint8_t>(b.fraction ? 128 - b.fraction : 64);
    weights_[2 * j + 1] = static_cast<std::uint8_t>(b.fraction ? b.fraction : 64);
  }
  groups_ = {};
  const int outputs = kGroup / bytes, samples = kWindow / bytes;  // of a group, of a window
  if (sourceWidth < samples || width < outputs) return;           // the plain path does all
  // The outputs of a group, at most two samples apart, span at most a window's samples. A
  // window that would pass the row's end is moved back to end with the row.
  for (int first = 0; first < width; first += outputs) {
    const int f = std::min(first, width - outputs);
    const int start = std::min(left_[f], sourceWidth - samples);
    groups_.first.push_back(f * bytes);
    groups_.start.push_back(start * bytes);
    for (int j = f; j < f + outputs; ++j) {
      for (int c = 0; c < bytes; ++c) {
        groups_.masks.push_back(static_cast<std::uint8_t>((left_[j] - start) * bytes + c));
        groups_.masks.push_back(static_cast<std::uint8_t>((right_[j] - start) * bytes + c));
        groups_.weights.push_back(weights_[2 * j]);
        groups_.weights.push_back(weights_[2 * j + 1]);
      }
    }
  }
  groups_.even = static_cast<int>(groups_.first.size()) - (width % outputs != 0);
}

void CPlaneScaler::RowC(const std::uint8_t* row0, const std::uint8_t* row1, int rowWeight, std::uint8_t* dst) const {
  for (int j = 0; j < width_; ++j) {
    const int wl = weights_[2 * j], wr = weights_[2 * j + 1];
    const int a = wl * row0[left_[j]] + wr * row0[right_[j]];
    const int b = wl * row1[left_[j]] + wr * row1[right_[j]];
    dst[j] = static_cast<std::uint8_t>(RoundedHigh(a + RoundedHigh(b - a, rowWeight), 256));
  }
}

void CPlaneScaler::ColumnsC(const std::uint8_t* row, std::uint8_t* dst) const {
  for (int j = 0; j < width_; ++j) {
    const int wl = weights_[2 * j], wr = weights_[2 * j + 1];
    for (int c = 0; c < bytes_; ++c) {
      const int h = wl * row[left_[j] * bytes_ + c] + wr * row[right_[j] * bytes_ + c];
      dst[j * bytes_ + c] = static_cast<std::uint8_t>(RoundedHigh(h, 256));
    }
  }
}

void CPlaneScaler::Scale(const std::uint8_t* src, int srcStride, int sourceWidth, int sourceHeight, std::uint8_t* dst,
                         int dstStride, int width, int height, int top, int bottom) {
  Prepare(sourceWidth, width, 1);
  const Groups groups = ViewOf(groups_);
  for (int j = top; j < bottom; ++j, dst += dstStride) {
    const Between b = RowAt(j, sourceHeight, height);
    const std::uint8_t* row0 = src + std::ptrdiff_t{b.first} * srcStride;
    const Rows rows{row0, b.fraction ? src + std::ptrdiff_t{b.second} * srcStride : row0, b.fraction << 7, dst};
    if (groups.count == 0 || level_ == SimdLevel::None) {
      RowC(rows.row0, rows.row1, rows.rowWeight, dst);
    } else if (level_ == SimdLevel::Avx2) {
      RowAvx2(groups, rows);
    } else {
      RowSsse3(groups, rows);
    }
  }
}

// Down first with libyuv's row blend (as its own bilinear filter does), then across: rows of
// pixels are long, and blending them once is cheaper than filtering two of them across.
void CPlaneScaler::ScalePixels(const std::uint8_t* src, int srcStride, int sourceWidth, int sourceHeight,
                               std::uint8_t* dst, int dstStride, int width, int height, int top, int bottom) {
  constexpr int kBytes = 4;
  Prepare(sourceWidth, width, kBytes);
  const Groups groups = ViewOf(groups_);
  row_.resize(static_cast<std::size_t>(sourceWidth) * kBytes);
  for (int j = top; j < bottom; ++j, dst += dstStride) {
    const Between b = RowAt(j, sourceHeight, height);
    const std::uint8_t* row = src + std::ptrdiff_t{b.first} * srcStride;
    if (b.fraction) {
      libyuv::InterpolatePlane(row, 0, src + std::ptrdiff_t{b.second} * srcStride, 0, row_.data(), 0,
                               sourceWidth * kBytes, 1, b.fraction);
      row = row_.data();
    }
    if (groups.count == 0 || level_ == SimdLevel::None) {
      ColumnsC(row, dst);
    } else if (level_ == SimdLevel::Avx2) {
      ColumnsAvx2(groups, row, dst);
    } else {
      ColumnsSsse3(groups, row, dst, 0);
    }
  }
}

}  // namespace vizo
