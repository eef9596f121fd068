#pragma once
// The floor the play benches compare with: gst-launch-1.0 demuxing a bench recording (H.264
// video, AAC sound) and decoding its two video streams and its sound into fake sinks in real
// time. With threads 0 the video decoders are as decodebin makes them, a thread per core of
// the machine; with a count, H.264 is decoded with that many threads, as the player decodes
// it. A frame-threaded decoder holds a picture per thread, so on a machine of many cores
// decodebin's choice holds hundreds of MiB more than the player and its peak memory is no
// floor for the player's.

#include <string>
#include <vector>

namespace vizo::bench {

inline std::vector<std::string> DecodeFloorCommand(const std::string& file, int threads) {
  std::vector<std::string> argv = {"gst-launch-1.0", "-q", "filesrc", "location=" + file, "!", "qtdemux", "name=d"};
  for (const char* pad : {"d.video_0", "d.video_1"}) {
    argv.insert(argv.end(), {pad, "!", "queue", "!"});
    if (threads > 0)
      argv.insert(argv.end(), {"h264parse", "!", "avdec_h264", "max-threads=" + std::to_string(threads), "!"});
    else
      argv.insert(argv.end(), {"decodebin", "!"});
    argv.insert(argv.end(), {"fakesink", "sync=true"});
  }
  argv.insert(argv.end(), {"d.audio_0", "!", "queue", "!", "decodebin", "!", "fakesink", "sync=true"});
  return argv;
}

}  // namespace vizo::bench
