#pragma once
// How a stream's YUV samples map to colours: the matrix and the range, decided from what
// the stream says and, where it says nothing, from its size, as players commonly do.

#include <gst/video/video.h>

namespace vizo {

struct YuvCoding {
  enum class Matrix { Bt601, Bt709, Bt2020 };
  Matrix matrix = Matrix::Bt601;
  bool fullRange = false;

  bool operator==(const YuvCoding&) const = default;
};

// Untagged streams are limited range (every camera writes that), BT.709 above SD height
// and BT.601 up to it.
YuvCoding CodingOf(const GstVideoInfo& info);

// The colorimetry of the info with its matrix and range set to the coding, so GStreamer's
// own converter reads the samples the same way.
GstVideoColorimetry ColorimetryOf(const GstVideoInfo& info, const YuvCoding& coding);

}  // namespace vizo
