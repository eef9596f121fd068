#pragma once
// A 4:2:0 frame of random samples within the video range: a sample read from the wrong place
// or averaged otherwise changes the picture, and no row is easy for a scaler's caches.

#include <gst/gst.h>
#include <gst/video/video.h>

#include <random>

#include "player/GstPtr.h"

namespace vizo::test {

inline GstSamplePtr RandomI420(int width, int height, unsigned seed) {
  GstVideoInfo info;
  gst_video_info_set_format(&info, GST_VIDEO_FORMAT_I420, width, height);
  GstCapsPtr caps(gst_video_info_to_caps(&info));
  GstBufferPtr buffer(gst_buffer_new_allocate(nullptr, info.size, nullptr));
  GstMapInfo map;
  gst_buffer_map(buffer.get(), &map, GST_MAP_WRITE);
  std::mt19937 random(seed);
  for (gsize i = 0; i < map.size; ++i) map.data[i] = static_cast<guint8>(16 + random() % 220);
  gst_buffer_unmap(buffer.get(), &map);
  return GstSamplePtr(gst_sample_new(buffer.get(), caps.get(), nullptr, nullptr));
}

}  // namespace vizo::test
