/*
 * Reduces GStreamer's colorimetry to the matrix and range the converters know, and writes that
 * choice back into a colorimetry for GStreamer's own converter.
 */
#include "player/YuvCoding.h"

namespace vizo {
namespace {

constexpr int kLargestSdHeight = 576;

}  // namespace

YuvCoding CodingOf(const GstVideoInfo& info) {
  YuvCoding coding;
  switch (info.colorimetry.matrix) {
    case GST_VIDEO_COLOR_MATRIX_BT709:
    case GST_VIDEO_COLOR_MATRIX_SMPTE240M:  // nearly BT.709
      coding.matrix = YuvCoding::Matrix::Bt709;
      break;
    case GST_VIDEO_COLOR_MATRIX_BT2020:
      coding.matrix = YuvCoding::Matrix::Bt2020;
      break;
    case GST_VIDEO_COLOR_MATRIX_BT601:
    case GST_VIDEO_COLOR_MATRIX_FCC:  // nearly BT.601
      coding.matrix = YuvCoding::Matrix::Bt601;
      break;
    default:
      // No usable matrix is stated, so height decides: 576 lines still give Bt601, 720 give Bt709.
      coding.matrix =
          GST_VIDEO_INFO_HEIGHT(&info) > kLargestSdHeight ? YuvCoding::Matrix::Bt709 : YuvCoding::Matrix::Bt601;
      break;
  }
  // An unknown range compares unequal here and so counts as limited.
  coding.fullRange = info.colorimetry.range == GST_VIDEO_COLOR_RANGE_0_255;
  return coding;
}

GstVideoColorimetry ColorimetryOf(const GstVideoInfo& info, const YuvCoding& coding) {
  // Starting from a copy keeps the stream's transfer function and primaries; just range and matrix
  // are replaced.
  GstVideoColorimetry colorimetry = info.colorimetry;
  colorimetry.range = coding.fullRange ? GST_VIDEO_COLOR_RANGE_0_255 : GST_VIDEO_COLOR_RANGE_16_235;
  colorimetry.matrix = coding.matrix == YuvCoding::Matrix::Bt709    ? GST_VIDEO_COLOR_MATRIX_BT709
                       : coding.matrix == YuvCoding::Matrix::Bt2020 ? GST_VIDEO_COLOR_MATRIX_BT2020
                                                                    : GST_VIDEO_COLOR_MATRIX_BT601;
  return colorimetry;
}

}  // namespace vizo
