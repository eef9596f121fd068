#pragma once
// One video stream of a graph: queue ! decodebin ! appsink. Frames reach the render target
// scaled to its size (for a small view, halved as they leave the decoder); the last decoded
// frame is kept for grabbing. Brightness and mirror (its decoder parameters) are applied
// while a frame is converted for the view or a grab, so the full-size stream is never
// copied for them.

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <QImage>
#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

#include "player/DecoderParam.h"
#include "player/FrameConverter.h"
#include "player/GstPtr.h"
#include "player/RenderTarget.h"

namespace vizo {

// Threads of a frame-threaded video decoder: enough for a large picture in real time on most
// machines, few enough that the decoder holds back little (see OnDecoderElement).
inline constexpr int kVideoDecoderThreads = 4;

class CVideoBranch : public IDecoderParam {
 public:
  // Adds the branch's elements to the bin; Ok() tells whether every element was made.
  CVideoBranch(GstBin* bin, int number, IRenderTarget* target);
  ~CVideoBranch() override;
  CVideoBranch(const CVideoBranch&) = delete;
  CVideoBranch& operator=(const CVideoBranch&) = delete;

  bool Ok() const { return ok_; }
  GstPad* SinkPad() const { return sinkPad_.get(); }

  HRESULT PutParam(unsigned id, std::int32_t value) override;

  // The last decoded frame at the video's own size, top-down 32-bit; false without one.
  bool GetCurrentImage(QImage& out);
  // The stream time of that frame in milliseconds; nothing without a frame or a time stamp.
  std::optional<std::int64_t> CurrentFrameMs();

  void Repaint();

  // Sends the frames to another target from the next frame on (null: nowhere), so a live
  // graph can move between views (full screen, an enlarged window).
  void SetTarget(IRenderTarget* target);
  // Stops frame delivery to the target (before the target goes away).
  void DetachTarget() { SetTarget(nullptr); }

 private:
  static GstFlowReturn OnNewSample(GstAppSink* sink, gpointer self);
  static GstFlowReturn OnNewPreroll(GstAppSink* sink, gpointer self);
  static void OnDecodedPad(GstElement* decodebin, GstPad* pad, gpointer self);
  static void OnDecoderElement(GstBin* decodebin, GstBin* bin, GstElement* element, gpointer);
  static GstPadProbeReturn OnInputCaps(GstPad* pad, GstPadProbeInfo* info, gpointer);
  static GstPadProbeReturn OnDecodedFrame(GstPad* pad, GstPadProbeInfo* info, gpointer self);
  void Deliver(GstSamplePtr sample, bool preroll = false);
  // The sample to the target, or a picture of the target's size converted by converter.
  void Present(std::unique_lock<std::mutex>& lock, GstSample* sample, CFrameConverter& converter);

  bool ok_ = false;
  std::vector<GstElementPtr> elements_;
  GstElement* sink_ = nullptr;
  GstPadPtr sinkPad_;

  // Set on the UI thread, read by the streaming thread for every frame.
  std::atomic<bool> brightnessEnabled_{false};
  std::atomic<int> brightness_{0};
  std::atomic<bool> mirrorEnabled_{false};
  std::atomic<bool> mirror_{false};
  CFrameConverter::Effects CurrentEffects() const;

  std::mutex mutex_;  // guards target_ and lastSample_ between streaming and UI threads
  IRenderTarget* target_;
  GstSamplePtr lastSample_;
  CFrameConverter viewConverter_;      // streaming thread only
  CFrameConverter::HalfStore halves_;  // streaming thread only
};

}  // namespace vizo
