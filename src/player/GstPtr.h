#pragma once
// Owners for GStreamer references, so every early return releases what it took.

#include <gst/gst.h>

#include <memory>

namespace vizo {

struct GstObjectUnref {
  void operator()(gpointer object) const { gst_object_unref(object); }
};
struct GstMiniObjectUnref {
  static void Release(gpointer object) { gst_mini_object_unref(GST_MINI_OBJECT_CAST(object)); }  // a GDestroyNotify
  void operator()(gpointer object) const { Release(object); }
};

template <typename T>
using GstObjectPtr = std::unique_ptr<T, GstObjectUnref>;
using GstElementPtr = GstObjectPtr<GstElement>;
using GstPadPtr = GstObjectPtr<GstPad>;
using GstBusPtr = GstObjectPtr<GstBus>;
using GstBufferPoolPtr = GstObjectPtr<GstBufferPool>;

using GstCapsPtr = std::unique_ptr<GstCaps, GstMiniObjectUnref>;
using GstSamplePtr = std::unique_ptr<GstSample, GstMiniObjectUnref>;
using GstBufferPtr = std::unique_ptr<GstBuffer, GstMiniObjectUnref>;
// A bus sync handler that answers GST_BUS_DROP owns the message and must release it: each
// message holds its source element, so one kept back keeps the whole pipeline (threads'
// buffers, bus and buffer pools with their wake-up descriptors) alive.
using GstMessagePtr = std::unique_ptr<GstMessage, GstMiniObjectUnref>;

// A new element whose floating reference is taken, so the owner keeps it alive after it is
// added to a bin; null when the factory is missing.
inline GstElementPtr MakeElement(const char* factory, const char* name = nullptr) {
  GstElement* element = gst_element_factory_make(factory, name);
  if (element) gst_object_ref_sink(element);
  return GstElementPtr(element);
}

}  // namespace vizo
