#include "player/YuvToRgb.h"

#include <libyuv/convert_argb.h>
#include <libyuv/scale.h>
#include <libyuv/scale_uv.h>

#include <algorithm>
#include <iterator>

namespace vizo {
namespace {

using Planar8 = int (*)(const std::uint8_t*, int, const std::uint8_t*, int, const std::uint8_t*, int, std::uint8_t*,
                        int, const libyuv::YuvConstants*, int, int);
using Planar16 = int (*)(const std::uint16_t*, int, const std::uint16_t*, int, const std::uint16_t*, int, std::uint8_t*,
                         int, const libyuv::YuvConstants*, int, int);
using SemiPlanar = int (*)(const std::uint8_t*, int, const std::uint8_t*, int, std::uint8_t*, int,
                           const libyuv::YuvConstants*, int, int);

// Each table row sets exactly one of the three function pointers. Convert tells the sample size
// and the number of planes from which one it is, so a new row needs its function in the right
// column.
struct Layout {
  GstVideoFormat format;
  Planar8 planar8 = nullptr;
  Planar16 planar16 = nullptr;
  SemiPlanar semiPlanar = nullptr;
};

const Layout kLayouts[] = {
    {GST_VIDEO_FORMAT_I420, libyuv::I420ToARGBMatrix},
    {GST_VIDEO_FORMAT_YV12, libyuv::I420ToARGBMatrix},
    {GST_VIDEO_FORMAT_Y42B, libyuv::I422ToARGBMatrix},
    {GST_VIDEO_FORMAT_Y444, libyuv::I444ToARGBMatrix},
    {GST_VIDEO_FORMAT_I420_10LE, nullptr, libyuv::I010ToARGBMatrix},
    {GST_VIDEO_FORMAT_I422_10LE, nullptr, libyuv::I210ToARGBMatrix},
    {GST_VIDEO_FORMAT_Y444_10LE, nullptr, libyuv::I410ToARGBMatrix},
    {GST_VIDEO_FORMAT_NV12, nullptr, nullptr, libyuv::NV12ToARGBMatrix},
    {GST_VIDEO_FORMAT_NV21, nullptr, nullptr, libyuv::NV21ToARGBMatrix},
};

const Layout* LayoutOf(GstVideoFormat format) {
  const auto* it =
      std::find_if(std::begin(kLayouts), std::end(kLayouts), [format](const Layout& l) { return l.format == format; });
  return it == std::end(kLayouts) ? nullptr : it;
}

// libyuv folds matrix and range into one set of constants, so both must be chosen together. Bt601
// takes the default branch.
const libyuv::YuvConstants* ConstantsOf(const YuvCoding& coding) {
  switch (coding.matrix) {
    case YuvCoding::Matrix::Bt709:
      return coding.fullRange ? &libyuv::kYuvF709Constants : &libyuv::kYuvH709Constants;
    case YuvCoding::Matrix::Bt2020:
      return coding.fullRange ? &libyuv::kYuvV2020Constants : &libyuv::kYuv2020Constants;
    default:
      return coding.fullRange ? &libyuv::kYuvJPEGConstants : &libyuv::kYuvI601Constants;
  }
}

// One component (Y, U, V, or the interleaved UV pair) of a frame or of a scaled copy.
struct Plane {
  // For the interleaved UV plane, width counts pairs and not bytes.
  const std::uint8_t* data;
  int stride;  // bytes
  int width;
  int height;
};

// A plane of samples: 1 or 2 bytes each, single or interleaved in pairs (NV12's UV).
struct Samples {
  int bytes;
  int pairs;
  // Bytes in a row without padding: 320 UV pairs of 8 bits take 640, and so do 320 single 10-bit
  // samples.
  int Stride(int width) const { return width * bytes * pairs; }
};

void ScaleOnce(const Plane& src, const Samples& s, std::uint8_t* dst, int dstStride, int width, int height,
               libyuv::FilterMode filter) {
  // The 16-bit scaler counts strides in samples, hence the halving. UVScale takes widths in pairs
  // and filters U and V apart; the plain scaler would mix the two.
  if (s.bytes == 2) {
    libyuv::ScalePlane_16(reinterpret_cast<const std::uint16_t*>(src.data), src.stride / 2, src.width, src.height,
                          reinterpret_cast<std::uint16_t*>(dst), dstStride / 2, width, height, filter);
  } else if (s.pairs == 2) {
    libyuv::UVScale(src.data, src.stride, src.width, src.height, dst, dstStride, width, height, filter);
  } else {
    libyuv::ScalePlane(src.data, src.stride, src.width, src.height, dst, dstStride, width, height, filter);
  }
}

// Grows only: the halving steps of one view take turns in two stores of different sizes, and
// a store shrunk and grown again would be cleared again for every frame.
std::uint8_t* Room(std::vector<std::uint16_t>& store, std::size_t bytes) {
  if (store.size() < (bytes + 1) / 2) store.resize((bytes + 1) / 2);
  return reinterpret_cast<std::uint8_t*>(store.data());
}

// Smooth shrinking: exact 2x2 averages while the plane is still at least twice the target
// (cheap, and every source sample counts, which is what stops fine detail shimmering),
// then one bilinear step, or box where one side still shrinks by more than half. Uneven
// box footprints of a direct 2.4x box shrink alias visibly more than this. The bilinear
// shrink of a plane of single bytes has a filter of its own, several times faster than
// libyuv's for such planes.
Plane ScaleSmooth(Plane plane, const Samples& s, int width, int height, std::vector<std::uint16_t> (&halves)[2],
                  std::vector<std::uint16_t>& target, CPlaneScaler& scaler) {
  for (int i = 0; plane.width >= 2 * width && plane.height >= 2 * height; i ^= 1) {
    const int w = plane.width / 2, h = plane.height / 2;
    std::uint8_t* half = Room(halves[i], static_cast<std::size_t>(s.Stride(w)) * h);
    ScaleOnce(plane, s, half, s.Stride(w), w, h, libyuv::kFilterBox);
    plane = {half, s.Stride(w), w, h};
  }
  if (plane.width == width && plane.height == height) return plane;
  const bool shrinkMore = 2 * width < plane.width || 2 * height < plane.height;
  std::uint8_t* out = Room(target, static_cast<std::size_t>(s.Stride(width)) * height);
  if (!shrinkMore && s.bytes == 1 && s.pairs == 1 && CPlaneScaler::Takes(plane.width, plane.height, width, height)) {
    scaler.Scale(plane.data, plane.stride, plane.width, plane.height, out, width, width, height, 0, height);
  } else {
    ScaleOnce(plane, s, out, s.Stride(width), width, height, shrinkMore ? libyuv::kFilterBox : libyuv::kFilterBilinear);
  }
  return {out, s.Stride(width), width, height};
}

// Rows of the target made from one band of converted rows.
constexpr int kBandRows = 16;

// Narrower by less than half (a shrink of the rows alone is cheap either way).
bool SlightShrink(int sourceWidth, int sourceHeight, int width, int height) {
  return width < sourceWidth && 2 * width >= sourceWidth && height <= sourceHeight && 2 * height >= sourceHeight;
}

}  // namespace

// A slight shrink (full screen less a bar, say) is all bilinear filtering of pixels converted
// at the frame's size: the frame is converted a band of rows at a time, and each band scaled
// into its rows of the target. The band is small, so no converted frame of full size is kept.
// Filtering the converted pixels rather than the planes keeps the colours of a frame shown at
// its own size: at the target's own 4:2:0 the colour would step between pairs of pixels, and
// strong colours blended before the conversion clips them come out unlike the frame's.
bool CYuvToRgb::ShrinkInBands(const std::uint8_t* const (&data)[3], const int (&strides)[3], int sourceWidth,
                              int sourceHeight, const libyuv::YuvConstants* constants, std::uint8_t* argb, int stride,
                              int width, int height) {
  const int bandStride = sourceWidth * 4;
  for (int top = 0; top < height; top += kBandRows) {
    const int bottom = std::min(height, top + kBandRows);
    int first = 0, last = 0;
    CPlaneScaler::SourceRows(sourceHeight, height, top, bottom, &first, &last);
    first &= ~1;  // from the first of a pair of rows sharing their chroma
    band_.resize(std::max(band_.size(), static_cast<std::size_t>(bandStride) * (last - first)));
    if (libyuv::I420ToARGBMatrix(data[0] + std::ptrdiff_t{first} * strides[0], strides[0],
                                 data[1] + std::ptrdiff_t{first / 2} * strides[1], strides[1],
                                 data[2] + std::ptrdiff_t{first / 2} * strides[2], strides[2], band_.data(), bandStride,
                                 constants, sourceWidth, last - first) != 0) {
      return false;
    }
    // The scaler addresses source rows from the frame's first row; it reads only this band's.
    const std::uint8_t* origin = band_.data() - std::ptrdiff_t{first} * bandStride;
    scalers_[0].ScalePixels(origin, bandStride, sourceWidth, sourceHeight, argb + std::ptrdiff_t{top} * stride, stride,
                            width, height, top, bottom);
  }
  return true;
}

// Uses the same lookup as Convert, so the two cannot disagree about a format.
bool CYuvToRgb::Reads(GstVideoFormat format) { return LayoutOf(format) != nullptr; }

bool CYuvToRgb::HalvesFirst(const GstVideoInfo& info, int width, int height) {
  const int sourceWidth = GST_VIDEO_INFO_WIDTH(&info), sourceHeight = GST_VIDEO_INFO_HEIGHT(&info);
  if (GST_VIDEO_INFO_FORMAT(&info) != GST_VIDEO_FORMAT_I420 || sourceWidth % 4 != 0 || sourceHeight % 4 != 0 ||
      width <= 0 || height <= 0 || SlightShrink(sourceWidth, sourceHeight, width, height)) {
    return false;
  }
  // As ScaleSmooth decides for each plane.
  for (int c = 0; c < 3; ++c) {
    if (GST_VIDEO_INFO_COMP_WIDTH(&info, c) < 2 * GST_VIDEO_FORMAT_INFO_SCALE_WIDTH(info.finfo, c, width) ||
        GST_VIDEO_INFO_COMP_HEIGHT(&info, c) < 2 * GST_VIDEO_FORMAT_INFO_SCALE_HEIGHT(info.finfo, c, height)) {
      return false;
    }
  }
  return true;
}

bool CYuvToRgb::Halve(const GstVideoFrame& frame, GstVideoFrame& half) {
  if (GST_VIDEO_FRAME_FORMAT(&frame) != GST_VIDEO_FORMAT_I420 ||
      GST_VIDEO_FRAME_FORMAT(&half) != GST_VIDEO_FORMAT_I420 ||
      2 * GST_VIDEO_FRAME_WIDTH(&half) != GST_VIDEO_FRAME_WIDTH(&frame) ||
      2 * GST_VIDEO_FRAME_HEIGHT(&half) != GST_VIDEO_FRAME_HEIGHT(&frame)) {
    return false;
  }
  for (int c = 0; c < 3; ++c) {
    const Plane plane{static_cast<const std::uint8_t*>(GST_VIDEO_FRAME_COMP_DATA(&frame, c)),
                      GST_VIDEO_FRAME_COMP_STRIDE(&frame, c), GST_VIDEO_FRAME_COMP_WIDTH(&frame, c),
                      GST_VIDEO_FRAME_COMP_HEIGHT(&frame, c)};
    ScaleOnce(plane, Samples{1, 1}, static_cast<std::uint8_t*>(GST_VIDEO_FRAME_COMP_DATA(&half, c)),
              GST_VIDEO_FRAME_COMP_STRIDE(&half, c), plane.width / 2, plane.height / 2, libyuv::kFilterBox);
  }
  return true;
}

bool CYuvToRgb::Convert(const GstVideoFrame& frame, const YuvCoding& coding, std::uint8_t* argb, int stride, int width,
                        int height, const GstVideoFrame* half) {
  const Layout* layout = LayoutOf(GST_VIDEO_FRAME_FORMAT(&frame));
  if (!layout || width <= 0 || height <= 0) return false;
  const GstVideoFormatInfo* format = frame.info.finfo;
  const bool semiPlanar = layout->semiPlanar != nullptr;
  const int components = semiPlanar ? 2 : 3;  // NV12's U and V share one plane
  const int sampleBytes = layout->planar16 ? 2 : 1;
  Plane planes[3];
  // By component, so that YV12's swapped planes read right; NV21's interleaved plane is
  // taken whole, from its first byte (its V), as libyuv's NV21 reader wants it.
  for (int c = 0; c < components; ++c) {
    planes[c] = semiPlanar ? Plane{static_cast<const std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, c)),
                                   GST_VIDEO_FRAME_PLANE_STRIDE(&frame, c), 0, 0}
                           : Plane{static_cast<const std::uint8_t*>(GST_VIDEO_FRAME_COMP_DATA(&frame, c)),
                                   GST_VIDEO_FRAME_COMP_STRIDE(&frame, c), 0, 0};
    planes[c].width = GST_VIDEO_FORMAT_INFO_SCALE_WIDTH(format, c, GST_VIDEO_FRAME_WIDTH(&frame));
    planes[c].height = GST_VIDEO_FORMAT_INFO_SCALE_HEIGHT(format, c, GST_VIDEO_FRAME_HEIGHT(&frame));
  }
  const libyuv::YuvConstants* constants = ConstantsOf(coding);
  const int sourceWidth = GST_VIDEO_FRAME_WIDTH(&frame), sourceHeight = GST_VIDEO_FRAME_HEIGHT(&frame);
  if (half && HalvesFirst(frame.info, width, height) &&
      GST_VIDEO_FRAME_FORMAT(half) == GST_VIDEO_FRAME_FORMAT(&frame) &&
      2 * GST_VIDEO_FRAME_WIDTH(half) == sourceWidth && 2 * GST_VIDEO_FRAME_HEIGHT(half) == sourceHeight) {
    for (int c = 0; c < components; ++c) {
      planes[c] = {static_cast<const std::uint8_t*>(GST_VIDEO_FRAME_COMP_DATA(half, c)),
                   GST_VIDEO_FRAME_COMP_STRIDE(half, c), planes[c].width / 2, planes[c].height / 2};
    }
  } else if (SlightShrink(sourceWidth, sourceHeight, width, height) && layout->planar8 == &libyuv::I420ToARGBMatrix) {
    const std::uint8_t* const data[3] = {planes[0].data, planes[1].data, planes[2].data};
    const int strides[3] = {planes[0].stride, planes[1].stride, planes[2].stride};
    return ShrinkInBands(data, strides, sourceWidth, sourceHeight, constants, argb, stride, width, height);
  }
  if (width != sourceWidth || height != sourceHeight) {
    for (int c = 0; c < components; ++c) {
      const Samples s{sampleBytes, semiPlanar && c == 1 ? 2 : 1};
      planes[c] =
          ScaleSmooth(planes[c], s, GST_VIDEO_FORMAT_INFO_SCALE_WIDTH(format, c, width),
                      GST_VIDEO_FORMAT_INFO_SCALE_HEIGHT(format, c, height), halves_[c], planes_[c], scalers_[c]);
    }
  }

  int result = -1;
  if (layout->planar8) {
    result = layout->planar8(planes[0].data, planes[0].stride, planes[1].data, planes[1].stride, planes[2].data,
                             planes[2].stride, argb, stride, constants, width, height);
  } else if (layout->planar16) {
    const auto* y = reinterpret_cast<const std::uint16_t*>(planes[0].data);
    const auto* u = reinterpret_cast<const std::uint16_t*>(planes[1].data);
    const auto* v = reinterpret_cast<const std::uint16_t*>(planes[2].data);
    result = layout->planar16(y, planes[0].stride / 2, u, planes[1].stride / 2, v, planes[2].stride / 2, argb, stride,
                              constants, width, height);
  } else {
    result = layout->semiPlanar(planes[0].data, planes[0].stride, planes[1].data, planes[1].stride, argb, stride,
                                constants, width, height);
  }
  return result == 0;
}

}  // namespace vizo
