#include "player/VideoBranch.h"

#include <gst/app/gstappsink.h>

#include <algorithm>
#include <string>

namespace vizo {

CVideoBranch::CVideoBranch(GstBin* bin, int number, IRenderTarget* target) : target_(target) {
  const std::string suffix = std::to_string(number);
  auto queue = MakeElement("queue", ("video queue " + suffix).c_str());
  auto decoder = MakeElement("decodebin", ("video decoder " + suffix).c_str());
  auto sink = MakeElement("appsink", ("video renderer " + suffix).c_str());
  if (!queue || !decoder || !sink) return;

  sink_ = sink.get();
  sinkPad_.reset(gst_element_get_static_pad(queue.get(), "sink"));
  GstAppSinkCallbacks callbacks{};
  callbacks.new_sample = &CVideoBranch::OnNewSample;
  callbacks.new_preroll = &CVideoBranch::OnNewPreroll;
  gst_app_sink_set_callbacks(GST_APP_SINK(sink.get()), &callbacks, this, nullptr);
  // Raw video in whatever layout the decoder gives; the frame converter reads them all.
  GstCapsPtr raw(gst_caps_from_string("video/x-raw"));
  g_object_set(sink.get(), "caps", raw.get(), "max-buffers", 2u, "drop", FALSE, "sync", TRUE, "enable-last-sample",
               FALSE, nullptr);
  g_object_set(queue.get(), "max-size-buffers", 0u, "max-size-bytes", 0u, "max-size-time", GST_SECOND, nullptr);
  g_signal_connect(decoder.get(), "pad-added", G_CALLBACK(&CVideoBranch::OnDecodedPad), this);
  g_signal_connect(decoder.get(), "deep-element-added", G_CALLBACK(&CVideoBranch::OnDecoderElement), nullptr);
  gst_pad_add_probe(sinkPad_.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &CVideoBranch::OnInputCaps, nullptr, nullptr);
  GstPadPtr rendererPad(gst_element_get_static_pad(sink.get(), "sink"));
  gst_pad_add_probe(rendererPad.get(), GST_PAD_PROBE_TYPE_BUFFER, &CVideoBranch::OnDecodedFrame, this, nullptr);

  for (auto* e : {queue.get(), decoder.get(), sink.get()}) gst_bin_add(bin, e);
  ok_ = gst_element_link(queue.get(), decoder.get());
  for (auto* e : {&queue, &decoder, &sink}) elements_.push_back(std::move(*e));
}

CVideoBranch::~CVideoBranch() { DetachTarget(); }

void CVideoBranch::OnDecodedPad(GstElement*, GstPad* pad, gpointer self) {
  auto* branch = static_cast<CVideoBranch*>(self);
  GstPadPtr sinkPad(gst_element_get_static_pad(branch->sink_, "sink"));
  if (!gst_pad_is_linked(sinkPad.get())) gst_pad_link(pad, sinkPad.get());
}

// The MP4 demuxer states the colorimetry of its colour box but drops the box's full-range
// flag, and the decoder prefers what upstream says over the stream's own header. Without
// the demuxer's guess, the parser and decoder read matrix and range from the stream.
void CVideoBranch::OnDecoderElement(GstBin*, GstBin*, GstElement* element, gpointer) {
  // A frame-threaded decoder holds back one frame per thread before its first picture, and
  // a picture buffer per thread besides: with one thread per core that is seconds of a slow
  // stream (more than the queues hold, so the other streams starve and the pre-roll never
  // ends) and gigabytes for a very large picture.
  if (g_object_class_find_property(G_OBJECT_GET_CLASS(element), "max-threads"))
    g_object_set(element, "max-threads", kVideoDecoderThreads, nullptr);
}

GstPadProbeReturn CVideoBranch::OnInputCaps(GstPad*, GstPadProbeInfo* info, gpointer) {
  GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
  if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS) return GST_PAD_PROBE_OK;
  GstCaps* caps = nullptr;
  gst_event_parse_caps(event, &caps);
  if (!caps || gst_caps_is_empty(caps) || !gst_structure_has_field(gst_caps_get_structure(caps, 0), "colorimetry")) {
    return GST_PAD_PROBE_OK;
  }
  GstCapsPtr plain(gst_caps_copy(caps));
  gst_structure_remove_field(gst_caps_get_structure(plain.get(), 0), "colorimetry");
  gst_event_unref(event);
  GST_PAD_PROBE_INFO_DATA(info) = gst_event_new_caps(plain.get());
  return GST_PAD_PROBE_OK;
}

// The decoder's streaming thread, as a frame leaves the decoder, before the renderer waits
// for the frame's time.
GstPadProbeReturn CVideoBranch::OnDecodedFrame(GstPad* pad, GstPadProbeInfo* info, gpointer self) {
  auto* branch = static_cast<CVideoBranch*>(self);
  QSize view;
  {
    std::lock_guard lock(branch->mutex_);
    if (branch->target_) view = branch->target_->FrameSize();
  }
  GstCapsPtr caps(gst_pad_get_current_caps(pad));
  CFrameConverter::PrepareHalf(GST_PAD_PROBE_INFO_BUFFER(info), caps.get(), view, branch->halves_);
  return GST_PAD_PROBE_OK;
}

GstFlowReturn CVideoBranch::OnNewSample(GstAppSink* sink, gpointer self) {
  static_cast<CVideoBranch*>(self)->Deliver(GstSamplePtr(gst_app_sink_pull_sample(sink)));
  return GST_FLOW_OK;
}

GstFlowReturn CVideoBranch::OnNewPreroll(GstAppSink* sink, gpointer self) {
  static_cast<CVideoBranch*>(self)->Deliver(GstSamplePtr(gst_app_sink_pull_preroll(sink)), true);
  return GST_FLOW_OK;
}

// Streaming thread: keep the sample, hand it to the target, or a view-sized picture to a
// target that does not convert frames itself.
void CVideoBranch::Deliver(GstSamplePtr sample, bool preroll) {
  sample = CFrameConverter::WithPreparedHalf(std::move(sample), preroll);
  if (!sample) return;
  std::unique_lock lock(mutex_);
  lastSample_.reset(gst_sample_ref(sample.get()));
  Present(lock, sample.get(), viewConverter_);
}

// With the lock held, and held again on return; the conversion runs without it.
void CVideoBranch::Present(std::unique_lock<std::mutex>& lock, GstSample* sample, CFrameConverter& converter) {
  if (!target_) return;
  const QSize size = target_->FrameSize();
  if (size.isEmpty() || target_->PresentSample(sample, CurrentEffects())) return;
  lock.unlock();
  QImage frame = converter.Convert(sample, FitPicture(size, CFrameConverter::DisplaySize(sample)), CurrentEffects());
  lock.lock();
  if (target_ && !frame.isNull()) target_->PresentFrame(std::move(frame));
}

HRESULT CVideoBranch::PutParam(unsigned id, std::int32_t value) {
  switch (id) {
    case kBrightnessEnable:
      brightnessEnabled_ = value != 0;
      return S_OK;
    case kBrightnessOffset:
      brightness_ = std::clamp(value, -255, 255);
      return S_OK;
    case kMirrorEnable:
      mirrorEnabled_ = value != 0;
      return S_OK;
    case kMirror:
      mirror_ = value != 0;
      return S_OK;
    default:
      return E_INVALIDARG;
  }
}

CFrameConverter::Effects CVideoBranch::CurrentEffects() const {
  return {brightnessEnabled_ ? brightness_.load() : 0, mirrorEnabled_ && mirror_};
}

bool CVideoBranch::GetCurrentImage(QImage& out) {
  GstSamplePtr sample;
  {
    std::lock_guard lock(mutex_);
    if (!lastSample_) return false;
    sample.reset(gst_sample_ref(lastSample_.get()));
  }
  // Full-size conversion only here, when a frame is asked for; pixels that are not square are
  // made so, or a saved picture would be squeezed.
  CFrameConverter converter;
  QImage image = converter.Convert(sample.get(), CFrameConverter::DisplaySize(sample.get()), CurrentEffects());
  if (image.isNull()) return false;
  out = std::move(image);
  return true;
}

std::optional<std::int64_t> CVideoBranch::CurrentFrameMs() {
  std::lock_guard lock(mutex_);
  if (!lastSample_) return std::nullopt;
  GstBuffer* buffer = gst_sample_get_buffer(lastSample_.get());
  if (!buffer || !GST_BUFFER_PTS_IS_VALID(buffer)) return std::nullopt;
  const GstSegment* segment = gst_sample_get_segment(lastSample_.get());
  const guint64 time =
      segment ? gst_segment_to_stream_time(segment, GST_FORMAT_TIME, GST_BUFFER_PTS(buffer)) : GST_BUFFER_PTS(buffer);
  if (time == GST_CLOCK_TIME_NONE) return std::nullopt;
  return static_cast<std::int64_t>(time / GST_MSECOND);
}

// The last frame is made again at the view's present size: a view that was hidden got no
// frames, and one that was resized while paused would otherwise stretch its old picture.
void CVideoBranch::Repaint() {
  std::unique_lock lock(mutex_);
  if (lastSample_) {
    const GstSamplePtr sample(gst_sample_ref(lastSample_.get()));  // the stream may replace it meanwhile
    CFrameConverter converter;  // the streaming thread may be using the view's converter
    Present(lock, sample.get(), converter);
  }
  if (target_) target_->Repaint();
}

void CVideoBranch::SetTarget(IRenderTarget* target) {
  std::lock_guard lock(mutex_);
  target_ = target;
}

}  // namespace vizo
