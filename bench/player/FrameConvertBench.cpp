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
#include <vector>

#include "player/FrameConverter.h"
#include "player/GstPtr.h"
#include "player/GstSupport.h"
#include "support/RandomFrame.h"

using namespace vizo;

namespace {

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
  for (int i = 0; i < kRing; ++i) ring.push_back(test::RandomI420(1920, 1080, static_cast<unsigned>(7 + i)));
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
