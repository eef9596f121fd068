#pragma once
// The sound of a graph: queue ! [decoder] ! audioconvert ! audioresample ! volume ! sink.
// PCM goes straight to the converter; anything else passes a decoder first. Without a
// sound device the automatic sink falls back to a fake one, so playback runs silently.

#include <gst/gst.h>

#include <vector>

#include "player/GstPtr.h"

namespace vizo {

class CAudioBranch {
 public:
  // silent: a fake sink that keeps time instead of the sound device.
  CAudioBranch(GstBin* bin, bool pcm, bool silent);
  CAudioBranch(const CAudioBranch&) = delete;
  CAudioBranch& operator=(const CAudioBranch&) = delete;

  bool Ok() const { return ok_; }
  bool HasDecoder() const { return decoder_ != nullptr; }
  GstPad* SinkPad() const { return sinkPad_.get(); }
  // 0.0 silent ... 1.0 as recorded; the viewer's own output, never the system mixer.
  void SetVolume(double volume);

 private:
  static void OnDecodedPad(GstElement* decodebin, GstPad* pad, gpointer self);

  bool ok_ = false;
  std::vector<GstElementPtr> elements_;
  GstElement* decoder_ = nullptr;
  GstElement* convert_ = nullptr;
  GstElement* volume_ = nullptr;
  GstPadPtr sinkPad_;
};

}  // namespace vizo
