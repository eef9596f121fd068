// Converts one decoded 1920x1080 I420 frame to the sizes the views show, with libyuv (the
// player's choice) and with GStreamer's own converter, and prints the time per frame of
// each and their ratio, measured in the same run.
//   frame_convert_bench [--frames N]    (default 200 per size and engine)

#include <gst/video/video.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "player/FrameConverter.h"
#include "player/GstPtr.h"
#include "player/GstSupport.h"

using namespace vizo;

namespace {

// Random luma and smooth chroma: the worst case for the scalers' caches, no easy rows.
GstSamplePtr MakeFrame(int width, int height) {
  GstVideoInfo info;
  gst_video_info_set_format(&info, GST_VIDEO_FORMAT_I420, width, height);
  GstCapsPtr caps(gst_video_info_to_caps(&info));
  GstBufferPtr buffer(gst_buffer_new_allocate(nullptr, info.size, nullptr));
  GstMapInfo map;
  gst_buffer_map(buffer.get(), &map, GST_MAP_WRITE);
  std::mt19937 random(7);
  for (gsize i = 0; i < map.size; ++i) map.data[i] = static_cast<guint8>(16 + random() % 220);
  gst_buffer_unmap(buffer.get(), &map);
  return GstSamplePtr(gst_sample_new(buffer.get(), caps.get(), nullptr, nullptr));
}

double MsPerFrame(CFrameConverter::Engine engine, GstSample* sample, QSize size, int frames) {
  CFrameConverter converter(engine);
  converter.Convert(sample, size, {});  // makes the converter and the buffers
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    if (converter.Convert(sample, size, {}).isNull()) std::abort();
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 200;
  if (argc == 3 && std::strcmp(argv[1], "--frames") == 0) frames = std::max(1, std::atoi(argv[2]));
  EnsureGstInitialised();
  const GstSamplePtr sample = MakeFrame(1920, 1080);
  std::printf("1920x1080 I420 to RGB, ms per frame (%d frames each)\n", frames);
  std::printf("%-12s %12s %12s %10s\n", "size", "GStreamer", "libyuv", "ratio");
  for (const QSize size : {QSize(800, 450), QSize(224, 126), QSize(664, 537), QSize(1872, 1053), QSize(1849, 1040),
                           QSize(1920, 1040), QSize(1920, 1080), QSize(2560, 1440)}) {
    const double gst = MsPerFrame(CFrameConverter::Engine::GStreamer, sample.get(), size, frames);
    const double yuv = MsPerFrame(CFrameConverter::Engine::Auto, sample.get(), size, frames);
    std::printf("%5dx%-6d %12.3f %12.3f %9.2fx\n", size.width(), size.height(), gst, yuv, yuv / gst);
  }
  return 0;
}
