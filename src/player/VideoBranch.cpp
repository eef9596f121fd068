#include "player/VideoBranch.h"

#include <gst/app/gstappsink.h>

#include <algorithm>
#include <string>

namespace vizo {

CVideoBranch::CVideoBranch(GstBin* bin, int number, IRenderTarget* target) : target_(target) {
  const std::string suffix = std::to_string(number);
  auto queue = MakeElement("queue", ("video queue " + suffix).c_str());
  auto decoder = MakeElement("decodebin", ("video decoder " + suffix).c_str());
  auto convert = MakeElement("videoconvert", ("video converter " + suffix).c_str());
  auto balance = MakeElement("videobalance", ("video balance " + suffix).c_str());
  auto flip = MakeElement("videoflip", ("video flip " + suffix).c_str());
  auto sink = MakeElement("appsink", ("video renderer " + suffix).c_str());
  if (!queue || !decoder || !convert || !balance || !flip || !sink) return;

  balance_ = balance.get();
  flip_ = flip.get();
  convert_ = convert.get();
  sinkPad_.reset(gst_element_get_static_pad(queue.get(), "sink"));

  GstAppSinkCallbacks callbacks{};
  callbacks.new_sample = &CVideoBranch::OnNewSample;
  callbacks.new_preroll = &CVideoBranch::OnNewPreroll;
  gst_app_sink_set_callbacks(GST_APP_SINK(sink.get()), &callbacks, this, nullptr);
  // Keep only the newest frame queued: a slow view drops frames instead of piling them up.
  g_object_set(sink.get(), "max-buffers", 2u, "drop", FALSE, "sync", TRUE, "enable-last-sample", FALSE, nullptr);
  g_object_set(queue.get(), "max-size-buffers", 0u, "max-size-bytes", 0u, "max-size-time", GST_SECOND, nullptr);
  g_signal_connect(decoder.get(), "pad-added", G_CALLBACK(&CVideoBranch::OnDecodedPad), this);

  for (auto* e : {queue.get(), decoder.get(), convert.get(), balance.get(), flip.get(), sink.get()}) {
    gst_bin_add(bin, e);
  }
  ok_ = gst_element_link(queue.get(), decoder.get()) && gst_element_link_many(convert.get(), balance.get(), flip.get(), sink.get(), nullptr);
  for (auto* e : {&queue, &decoder, &convert, &balance, &flip, &sink}) elements_.push_back(std::move(*e));
}

CVideoBranch::~CVideoBranch() { DetachTarget(); }

void CVideoBranch::OnDecodedPad(GstElement*, GstPad* pad, gpointer self) {
  auto* branch = static_cast<CVideoBranch*>(self);
  GstPadPtr sinkPad(gst_element_get_static_pad(branch->convert_, "sink"));
  if (!gst_pad_is_linked(sinkPad.get())) gst_pad_link(pad, sinkPad.get());
}

GstFlowReturn CVideoBranch::OnNewSample(GstAppSink* sink, gpointer self) {
  static_cast<CVideoBranch*>(self)->Deliver(GstSamplePtr(gst_app_sink_pull_sample(sink)));
  return GST_FLOW_OK;
}

GstFlowReturn CVideoBranch::OnNewPreroll(GstAppSink* sink, gpointer self) {
  static_cast<CVideoBranch*>(self)->Deliver(GstSamplePtr(gst_app_sink_pull_preroll(sink)));
  return GST_FLOW_OK;
}

// Streaming thread: keep the sample, hand a view-sized picture to the target.
void CVideoBranch::Deliver(GstSamplePtr sample) {
  if (!sample) return;
  QSize size;
  {
    std::lock_guard lock(mutex_);
    lastSample_.reset(gst_sample_ref(sample.get()));
    if (!target_) return;
    size = target_->FrameSize();
  }
  if (size.isEmpty()) return;
  QImage frame = viewConverter_.Convert(sample.get(), size);
  std::lock_guard lock(mutex_);
  if (target_ && !frame.isNull()) target_->PresentFrame(std::move(frame));
}

HRESULT CVideoBranch::PutParam(unsigned id, std::int32_t value) {
  switch (id) {
    case kBrightnessEnable:
      brightnessEnabled_ = value != 0;
      if (!brightnessEnabled_) g_object_set(balance_, "brightness", 0.0, nullptr);
      return S_OK;
    case kBrightnessOffset:
      if (brightnessEnabled_) {
        g_object_set(balance_, "brightness", std::clamp(value / 255.0, -1.0, 1.0), nullptr);
      }
      return S_OK;
    case kMirrorEnable:
      mirrorEnabled_ = value != 0;
      if (!mirrorEnabled_) g_object_set(flip_, "video-direction", GST_VIDEO_ORIENTATION_IDENTITY, nullptr);
      return S_OK;
    case kMirror:
      if (mirrorEnabled_) {
        g_object_set(flip_, "video-direction", value ? GST_VIDEO_ORIENTATION_HORIZ : GST_VIDEO_ORIENTATION_IDENTITY,
                     nullptr);
      }
      return S_OK;
    default:
      return E_INVALIDARG;
  }
}

bool CVideoBranch::GetCurrentImage(QImage& out) {
  GstSamplePtr sample;
  {
    std::lock_guard lock(mutex_);
    if (!lastSample_) return false;
    sample.reset(gst_sample_ref(lastSample_.get()));
  }
  // Full-size conversion only here, when a frame is asked for.
  CFrameConverter converter(CFrameConverter::Quality::Fine);
  QImage image = converter.Convert(sample.get(), QSize());
  if (image.isNull()) return false;
  out = std::move(image);
  return true;
}

void CVideoBranch::Repaint() {
  std::lock_guard lock(mutex_);
  if (target_) target_->Repaint();
}

void CVideoBranch::DetachTarget() {
  std::lock_guard lock(mutex_);
  target_ = nullptr;
}

}  // namespace vizo
