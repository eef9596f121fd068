#include "FfmpegCommand.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>

// POSIX leaves this declaration to the program. It is handed to the child, which thus inherits the
// environment.
extern char** environ;

namespace vizo::recgen {
namespace {

// Distinct pictures per camera, so a viewer (or a test) can tell front from rear.
const char* const kPictures[] = {"testsrc2", "smptebars", "testsrc", "rgbtestsrc"};

// The lavfi source of one camera's picture.
std::string Source(const std::string& pattern, const VideoSpec& v, const std::string& duration) {
  const std::string size = std::to_string(v.width) + "x" + std::to_string(v.height);
  const std::string rate = std::to_string(v.fps);
  // Game-of-life cells: single black and white pixels that change every frame, which is
  // what makes poor scaling shimmer.
  if (pattern == "fine") {
    // The life source has no duration option; the "-t" before its input ends it. The fixed seed
    // gives the same cells on each run.
    return "life=size=" + size + ":rate=" + rate + ":ratio=0.5:seed=17:mold=0:death_color=black:life_color=white";
  }
  return pattern + "=size=" + size + ":rate=" + rate + ":duration=" + duration;
}

bool IsFullRange(const std::string& colour) { return colour.find("-full") != std::string::npos; }

// The YUV matrix a camera's pictures are coded with.
bool UsesBt709(const std::string& colour, const VideoSpec& v) {
  // With "auto", a height of 576 still means BT.601 and 720 means BT.709. Otherwise only the start
  // of the name counts, so "bt709-full" matches too.
  return colour == "auto" ? v.height > 576 : colour.rfind("bt709", 0) == 0;
}

// Codes the picture into YUV itself, so that the matrix and range are the ones asked for
// (ffmpeg's automatic conversion would use BT.601 for every size).
std::string ColourFilter(const std::string& colour, const VideoSpec& v, const std::string& pixelFormat) {
  // ffmpeg calls full range "pc" and limited range "tv".
  return std::string("scale=out_color_matrix=") + (UsesBt709(colour, v) ? "bt709" : "bt601") +
         ":out_range=" + (IsFullRange(colour) ? "pc" : "tv") + ",format=" + pixelFormat;
}

}  // namespace

const std::vector<std::string>& PatternNames() {
  static const std::vector<std::string> names = {"testsrc",     "testsrc2",   "smptebars",
                                                 "smptehdbars", "rgbtestsrc", "fine"};
  return names;
}

const std::vector<std::string>& ColourNames() {
  static const std::vector<std::string> names = {"auto", "bt601", "bt709", "bt601-full", "bt709-full"};
  return names;
}

std::vector<std::string> FfmpegArguments(const RecordingSpec& recording) {
  std::vector<std::string> a = {"ffmpeg", "-y", "-nostdin", "-loglevel", "error"};
  const std::string duration = std::to_string(recording.durationSec);
  int input = 0;
  std::vector<std::string> maps;
  for (std::size_t i = 0; i < recording.videos.size(); ++i) {
    const VideoSpec& v = recording.videos[i];
    const std::string pattern = recording.pattern.empty() ? kPictures[i % 4] : recording.pattern;
    a.insert(a.end(), {"-f", "lavfi", "-t", duration, "-i",
                       Source(pattern, v, duration) +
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
  for (std::size_t i = 0; i < recording.videos.size(); ++i) {
    std::string filter = ColourFilter(recording.colour, recording.videos[i], recording.pixelFormat);
    if (!recording.sampleAspect.empty()) {
      // "N/D": a colon would end the filter's option.
      std::string ratio = recording.sampleAspect;
      std::replace(ratio.begin(), ratio.end(), ':', '/');
      filter += ",setsar=" + ratio;
    }
    a.insert(a.end(), {"-filter:v:" + std::to_string(i), filter});
  }
  if (!recording.videos.empty()) {
    if (recording.codec == "mjpeg") {
      a.insert(a.end(), {"-c:v", "mjpeg", "-q:v", "5"});
    } else {
      // A keyframe every second keeps seeking cheap.
      a.insert(a.end(),
               {"-c:v", "libx264", "-preset", "ultrafast", "-g", std::to_string(recording.videos.front().fps)});
    }
    if (recording.colour != "auto") {
      const std::string space = UsesBt709(recording.colour, recording.videos.front()) ? "bt709" : "smpte170m";
      a.insert(a.end(), {"-colorspace", space, "-color_primaries", space, "-color_trc", space, "-color_range",
                         IsFullRange(recording.colour) ? "pc" : "tv"});
    }
    if (recording.bitrateKbps > 0) a.insert(a.end(), {"-b:v", std::to_string(recording.bitrateKbps) + "k"});
  }
  if (recording.audio == "aac") a.insert(a.end(), {"-c:a", "aac", "-b:a", "96k"});
  if (recording.audio == "pcm") a.insert(a.end(), {"-c:a", "pcm_s16le"});
  if (!recording.subtitlePath.empty()) a.insert(a.end(), {"-c:s", "mov_text"});
  if (!recording.subtitleTag.empty()) a.insert(a.end(), {"-tag:s", recording.subtitleTag});
  if (!recording.creationTime.empty()) a.insert(a.end(), {"-metadata", "creation_time=" + recording.creationTime});
  if (!recording.container.empty()) a.insert(a.end(), {"-f", recording.container});
  if (recording.indexFirst) a.insert(a.end(), {"-movflags", "+faststart"});
  if (recording.fragmented) a.insert(a.end(), {"-movflags", "+frag_keyframe+empty_moov+default_base_moof"});
  a.insert(a.end(), {"-t", duration, recording.outPath});
  return a;
}

// Needs at least the program name in argv. The const_cast only satisfies the C signature:
// posix_spawnp() does not change the strings.
int RunProgram(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& s : argv) args.push_back(const_cast<char*>(s.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // The error comes back as the return value, not through errno.
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  // A signal may interrupt the wait; trying again makes sure that the child's status is collected.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // A program killed by a signal also gives -1, just like one that did not start.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace vizo::recgen
