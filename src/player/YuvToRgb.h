#pragma once
// Scales a decoded YUV frame to a chosen size and converts it to 32-bit RGB with libyuv's
// SIMD rows: halved with 2x2 averages while more than twice the size, then bilinear.
// Scaling happens before the conversion, so only the small picture is converted; a slight
// shrink of 4:2:0 frames is converted first, in bands, and filtered as 32-bit pixels.

#include <gst/video/video.h>
#include <libyuv/convert_argb.h>

#include <cstdint>
#include <vector>

#include "player/PlaneScale.h"
#include "player/YuvCoding.h"

namespace vizo {

class CYuvToRgb {
 public:
  // Whether the layout is one this converter reads (8-bit and 10-bit planar 4:2:0, 4:2:2,
  // 4:4:4, and NV12/NV21).
  static bool Reads(GstVideoFormat format);

  // Writes the frame at width x height into argb (B, G, R, X bytes, as QImage's RGB32 on
  // little-endian machines). false for a layout it does not read.
  // half, when given, is frame's first halving (Halve): a conversion that begins with that
  // step starts from it instead.
  bool Convert(const GstVideoFrame& frame, const YuvCoding& coding, std::uint8_t* argb, int stride, int width,
               int height, const GstVideoFrame* half = nullptr);

  // Whether converting a frame of info's layout and size to width x height begins by halving
  // every plane, in a layout Halve makes (8-bit 4:2:0 of a size divisible by 4).
  static bool HalvesFirst(const GstVideoInfo& info, int width, int height);
  // That first step: every plane of frame averaged 2x2 into half, a frame of the same layout
  // at half the width and height.
  static bool Halve(const GstVideoFrame& frame, GstVideoFrame& half);

 private:
  bool ShrinkInBands(const std::uint8_t* const (&data)[3], const int (&strides)[3], int sourceWidth, int sourceHeight,
                     const libyuv::YuvConstants* constants, std::uint8_t* argb, int stride, int width, int height);

  // The scaled planes and the halved steps on the way, kept between frames so that
  // playing allocates nothing.
  std::vector<std::uint16_t> planes_[3];
  std::vector<std::uint16_t> halves_[3][2];
  CPlaneScaler scalers_[3];         // bilinear steps by component; [0] also a slight shrink's pixels
  std::vector<std::uint8_t> band_;  // rows converted at the frame's size, for a slight shrink
};

}  // namespace vizo
