#pragma once
// Turns a decoded frame into a 32-bit RGB image of a chosen size. A smaller picture is
// scaled in the frame's own YUV format first and only the small result is converted to
// RGB, which keeps views of a full HD stream cheap.

#include <gst/video/video.h>

#include <QImage>
#include <QSize>
#include <memory>

#include "player/GstPtr.h"

namespace vizo {

class CFrameConverter {
 public:
  enum class Quality { Fast, Fine };
  // Picture adjustments applied while converting.
  struct Effects {
    int brightness = 0;   // added to every colour channel, so to the luma, in 8-bit steps
    bool mirror = false;  // left and right swapped
  };
  explicit CFrameConverter(Quality quality) : quality_(quality) {}

  // A null image when the sample holds no readable video frame. An empty size means the
  // frame's own size.
  QImage Convert(GstSample* sample, QSize size, Effects effects);

 private:
  // One GstVideoConverter, made again only when its formats change.
  class Step {
   public:
    GstVideoConverter* Get(const GstVideoInfo& in, const GstVideoInfo& out, Quality quality);
    const GstVideoInfo& Out() const { return out_; }

   private:
    struct Free {
      void operator()(GstVideoConverter* c) const { gst_video_converter_free(c); }
    };
    std::unique_ptr<GstVideoConverter, Free> converter_;
    GstVideoInfo in_{};
    GstVideoInfo out_{};
  };

  Quality quality_;
  Step scale_;
  Step colour_;
  GstBufferPtr scaled_;  // the frame at the target size, still in YUV
  // Images handed out earlier; one that nobody holds any more is written again instead of
  // allocating a new one for every frame.
  QImage pool_[3];
};

}  // namespace vizo
