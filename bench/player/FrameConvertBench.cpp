// Converts one decoded 1920x1080 I420 frame to the sizes the views show, with libyuv (the
// player's choice) and with GStreamer's own converter, and prints the time per frame of
// each and their ratio, measured in the same run: the median and the spread of several runs.
// The frames come from a ring larger than the processor's caches, as the decoder's do while
// playing, so that reading the source costs what it costs in the player.
//   frame_convert_bench [--frames N] [--runs N] [--size WxH]...
//   (default 120 frames per run, 5 runs, the sizes below; --size measures that size instead)

#include <gst/video/video.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "player/FrameConverter.h"
#include "player/GstPtr.h"
#include "player/GstSupport.h"

using namespace vizo;

namespace {

// Random luma and smooth chroma: the worst case for the scalers' caches, no easy rows.
GstSamplePtr MakeFrame(int width, int height, unsigned seed) {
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

// More frames than fit in the last-level cache (3 MB each).
constexpr int kRing = 16;

struct Spread {
  double median, low, high;
};

Spread MsPerFrame(CFrameConverter::Engine engine, const std::vector<GstSamplePtr>& ring, QSize size, int frames,
                  int runs) {
  CFrameConverter converter(engine);
  converter.Convert(ring.front().get(), size, {});  // makes the converter and the buffers
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
      if (converter.Convert(ring[static_cast<std::size_t>(i % kRing)].get(), size, {}).isNull()) std::abort();
    }
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                    frames);
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.front(), times.back()};
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 120, runs = 5;
  std::vector<QSize> sizes;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    int w = 0, h = 0;
    if (std::strcmp(argv[i], "--size") == 0 && std::sscanf(argv[i + 1], "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
      sizes.emplace_back(w, h);
    }
  }
  if (sizes.empty()) {
    sizes = {QSize(800, 450),   QSize(224, 126),   QSize(664, 537),   QSize(1872, 1053),
             QSize(1849, 1040), QSize(1920, 1040), QSize(1920, 1080), QSize(2560, 1440)};
  }
  EnsureGstInitialised();
  std::vector<GstSamplePtr> ring;
  for (int i = 0; i < kRing; ++i) ring.push_back(MakeFrame(1920, 1080, static_cast<unsigned>(7 + i)));
  std::printf("1920x1080 I420 to RGB, ms per frame: median (spread) of %d runs of %d frames\n", runs, frames);
  std::printf("%-12s %22s %22s %10s\n", "size", "GStreamer", "libyuv", "ratio");
  for (const QSize size : sizes) {
    const Spread gst = MsPerFrame(CFrameConverter::Engine::GStreamer, ring, size, frames, runs);
    const Spread yuv = MsPerFrame(CFrameConverter::Engine::Auto, ring, size, frames, runs);
    std::printf("%5dx%-6d %7.3f (%6.3f-%6.3f) %7.3f (%6.3f-%6.3f) %9.2fx\n", size.width(), size.height(), gst.median,
                gst.low, gst.high, yuv.median, yuv.low, yuv.high, yuv.median / gst.median);
  }
  return 0;
}
