#include "FfmpegCommand.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace vizo::recgen {
namespace {

// Distinct pictures per camera, so a viewer (or a test) can tell front from rear.
const char* const kPictures[] = {"testsrc2", "smptebars", "testsrc", "rgbtestsrc"};

}  // namespace

std::vector<std::string> FfmpegArguments(const RecordingSpec& recording) {
  std::vector<std::string> a = {"ffmpeg", "-y", "-nostdin", "-loglevel", "error"};
  const std::string duration = std::to_string(recording.durationSec);
  int input = 0;
  std::vector<std::string> maps;
  for (std::size_t i = 0; i < recording.videos.size(); ++i) {
    const VideoSpec& v = recording.videos[i];
    a.insert(a.end(), {"-f", "lavfi", "-i",
                       std::string(kPictures[i % 4]) + "=size=" + std::to_string(v.width) + "x" +
                           std::to_string(v.height) + ":rate=" + std::to_string(v.fps) + ":duration=" + duration +
                           (recording.grain > 0 ? ",noise=alls=" + std::to_string(recording.grain) + ":allf=t" : "")});
    maps.push_back(std::to_string(input++) + ":v");
  }
  if (recording.audio != "none") {
    a.insert(a.end(), {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=" + duration});
    maps.push_back(std::to_string(input++) + ":a");
  }
  if (!recording.subtitlePath.empty()) {
    a.insert(a.end(), {"-i", recording.subtitlePath});
    maps.push_back(std::to_string(input++) + ":s");
  }
  for (const auto& m : maps) a.insert(a.end(), {"-map", m});
  if (!recording.videos.empty()) {
    // A keyframe every second keeps seeking cheap.
    a.insert(a.end(), {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g",
                       std::to_string(recording.videos.front().fps)});
    if (recording.bitrateKbps > 0) a.insert(a.end(), {"-b:v", std::to_string(recording.bitrateKbps) + "k"});
  }
  if (recording.audio == "aac") a.insert(a.end(), {"-c:a", "aac", "-b:a", "96k"});
  if (recording.audio == "pcm") a.insert(a.end(), {"-c:a", "pcm_s16le"});
  if (!recording.subtitlePath.empty()) a.insert(a.end(), {"-c:s", "mov_text"});
  if (recording.indexFirst) a.insert(a.end(), {"-movflags", "+faststart"});
  a.insert(a.end(), {"-t", duration, recording.outPath});
  return a;
}

int RunProgram(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& s : argv) args.push_back(const_cast<char*>(s.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace vizo::recgen
