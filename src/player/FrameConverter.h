#pragma once
// Turns a decoded frame into a 32-bit RGB image of a chosen size, in full-range sRGB. The
// YUV side follows the stream's own colorimetry (YuvCoding). A smaller picture is scaled
// in YUV first, smoothly, and only the small result is converted, which keeps views of a
// full HD stream cheap.

#include <gst/video/video.h>

#include <QImage>
#include <QSize>
#include <memory>

#include "player/GstPtr.h"
#include "player/RenderTarget.h"
#include "player/YuvToRgb.h"

namespace vizo {

class CFrameConverter {
 public:
  // Auto: libyuv for every layout it reads, GStreamer's converter for the rest. The
  // GStreamer choice is there to compare the two.
  enum class Engine { Auto, GStreamer };
  using Effects = FrameEffects;
  explicit CFrameConverter(Engine engine = Engine::Auto) : engine_(engine) {}

  // A null image when the sample holds no frame that can be shown. An empty size means the
  // frame's own size.
  QImage Convert(GstSample* sample, QSize size, Effects effects);
  // Writes the frame at the size of target into target's own pixels (32-bit RGB, any line
  // length: it may be a part of a larger picture); false when the sample holds no frame.
  bool ConvertInto(GstSample* sample, QImage& target, Effects effects);

  // The picture's shape as it is meant to be seen: its pixel aspect applied to its size;
  // empty without caps.
  static QSize DisplaySize(GstSample* sample);

  // Buffers for the halves PrepareHalf takes, from a pool of their size, so that playing
  // allocates none. One stream's, used on its streaming thread.
  class HalfStore {
   public:
    HalfStore() = default;
    HalfStore(const HalfStore&) = delete;
    HalfStore& operator=(const HalfStore&) = delete;
    ~HalfStore();
    GstBufferPtr Acquire(gsize size);

   private:
    GstBufferPoolPtr pool_;
    gsize size_ = 0;
  };

  // Where the decoder hands a frame over: when converting it for a view of the size would
  // begin by halving it, that step is taken now and kept with the buffer (anything kept
  // from an earlier pass of the buffer is dropped). The decoder's frame is still in the
  // processor's caches here; by the time it is shown it is not, and the halving is the one
  // step that reads all of it.
  static void PrepareHalf(GstBuffer* buffer, GstCaps* caps, QSize view, HalfStore& store);
  // The sample with the half kept for its buffer; conversions that begin with a halving
  // start from it. The sample itself when nothing was kept. The half is taken off the
  // buffer unless the buffer will come again (a pre-rolled frame is handed over again when
  // playing starts).
  static GstSamplePtr WithPreparedHalf(GstSamplePtr sample, bool comesAgain = false);
  // Whether the sample carries such a half.
  static bool HasPreparedHalf(GstSample* sample);

 private:
  // GStreamer's converter for one pair of formats, made again only when they change.
  class GstStep {
   public:
    bool Run(const GstVideoFrame& in, const GstVideoInfo& outInfo, GstBuffer* out);

   private:
    struct Free {
      void operator()(GstVideoConverter* c) const { gst_video_converter_free(c); }
    };
    std::unique_ptr<GstVideoConverter, Free> converter_;
    GstVideoInfo in_{};
    GstVideoInfo out_{};
  };

  bool ToRgb(const GstVideoFrame& frame, const YuvCoding& coding, QImage& image, const GstVideoFrame* half);
  bool ToRgbWithGst(const GstVideoFrame& frame, QImage& image);

  QImage& Slot(QSize size);

  Engine engine_;
  CYuvToRgb yuv_;
  GstStep gst_;
  GstBufferPtr repacked_;  // a layout libyuv does not read, rewritten into one it does
  // Images handed out earlier; one that nobody holds any more is written again instead of
  // allocating a new one for every frame. Two suffice: the one on show and the next; a
  // full-screen frame is 8 MB.
  QImage pool_[2];
  QImage spare_;
};

}  // namespace vizo
