#pragma once
// Turns a decoded frame into a 32-bit RGB image of a chosen size. Scaling happens in the
// frame's own YUV format before the colour conversion, so small views stay cheap.

#include <gst/video/video.h>

#include <QImage>
#include <QSize>
#include <memory>

namespace vizo {

class CFrameConverter {
 public:
  enum class Quality { Fast, Fine };
  explicit CFrameConverter(Quality quality) : quality_(quality) {}

  // A null image when the sample holds no readable video frame.
  QImage Convert(GstSample* sample, QSize size);

 private:
  struct ConverterFree {
    void operator()(GstVideoConverter* c) const { gst_video_converter_free(c); }
  };

  Quality quality_;
  std::unique_ptr<GstVideoConverter, ConverterFree> converter_;
  GstVideoInfo inInfo_{};
  GstVideoInfo outInfo_{};
};

}  // namespace vizo
