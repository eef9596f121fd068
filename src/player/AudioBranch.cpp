#include "player/AudioBranch.h"

#include <algorithm>

namespace vizo {
namespace {

// Ten seconds of compressed sound are a few hundred kilobytes (of PCM two megabytes).
constexpr GstClockTime kQueueSeconds = 10;

}  // namespace

CAudioBranch::CAudioBranch(GstBin* bin, bool pcm, bool silent) {
  auto queue = MakeElement("queue", "audio queue");
  auto decoder = pcm ? GstElementPtr() : MakeElement("decodebin", "audio decoder");
  auto convert = MakeElement("audioconvert", "audio converter");
  auto resample = MakeElement("audioresample", "audio resampler");
  auto volume = MakeElement("volume", "audio volume");
  auto sink = silent ? GstElementPtr() : MakeElement("autoaudiosink", "audio renderer");
  if (!sink) sink = MakeElement("fakesink", "audio renderer");
  if (!queue || (!pcm && !decoder) || !convert || !resample || !volume || !sink) return;
  // The sound pre-rolls at its first buffer, the pictures only after a few frames (one per
  // decoder thread): a slow stream (a parking recording of one or two frames a second) takes
  // seconds to reach them, and a full sound queue would stop the demuxer before it does.
  g_object_set(queue.get(), "max-size-buffers", 0u, "max-size-bytes", 0u, "max-size-time", kQueueSeconds * GST_SECOND,
               nullptr);
  if (g_object_class_find_property(G_OBJECT_GET_CLASS(sink.get()), "sync"))
    g_object_set(sink.get(), "sync", TRUE, nullptr);

  decoder_ = decoder.get();
  convert_ = convert.get();
  volume_ = volume.get();
  sinkPad_.reset(gst_element_get_static_pad(queue.get(), "sink"));
  for (auto* e : {queue.get(), decoder.get(), convert.get(), resample.get(), volume.get(), sink.get()}) {
    if (e) gst_bin_add(bin, e);
  }
  ok_ = gst_element_link_many(convert.get(), resample.get(), volume.get(), sink.get(), nullptr);
  if (decoder) {
    g_signal_connect(decoder.get(), "pad-added", G_CALLBACK(&CAudioBranch::OnDecodedPad), this);
    ok_ = ok_ && gst_element_link(queue.get(), decoder.get());
  } else {
    ok_ = ok_ && gst_element_link(queue.get(), convert.get());
  }
  for (auto* e : {&queue, &decoder, &convert, &resample, &volume, &sink}) {
    if (*e) elements_.push_back(std::move(*e));
  }
}

void CAudioBranch::SetVolume(double volume) {
  if (volume_) g_object_set(volume_, "volume", std::clamp(volume, 0.0, 1.0), nullptr);
}

void CAudioBranch::OnDecodedPad(GstElement*, GstPad* pad, gpointer self) {
  GstPadPtr sinkPad(gst_element_get_static_pad(static_cast<CAudioBranch*>(self)->convert_, "sink"));
  // The first pad wins; a later one finds the converter taken and stays unlinked.
  if (!gst_pad_is_linked(sinkPad.get())) gst_pad_link(pad, sinkPad.get());
}

}  // namespace vizo
