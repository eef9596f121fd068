#pragma once
// The ffmpeg command line that writes one test recording, and running it without a shell.

#include <string>
#include <vector>

namespace vizo::recgen {

struct VideoSpec {
  int width = 320;
  int height = 240;
  int fps = 15;
};

struct RecordingSpec {
  std::string outPath;
  double durationSec = 3.0;
  std::vector<VideoSpec> videos;  // front first; each gets its own test picture
  std::string audio = "aac";      // none | aac | pcm
  std::string subtitlePath;       // SRT file with the records, or empty for no text track
  std::string subtitleTag;        // sample entry of the text track (e.g. "text"); empty: the muxer's own
  std::string container;          // muxer to use (e.g. "mov"); empty: from the file name
  int bitrateKbps = 0;            // 0: let the encoder choose
  bool indexFirst = false;        // the index (moov) before the media data
  bool fragmented = false;        // an empty index, the samples described by movie fragments (moof)
  std::string codec = "h264";     // h264 | mjpeg (Motion JPEG, as older cameras write into AVI)
  int grain = 0;                  // strength of moving sensor noise (0 none), like real footage
  std::string pattern;            // picture of every camera; empty: a different one per camera
  std::string pixelFormat = "yuv420p";
  // auto: limited range, BT.709 above SD height and BT.601 below, and no colour tags (what
  // dash cameras write); bt601, bt709, bt601-full, bt709-full: that coding, tagged.
  std::string colour = "auto";
  std::string sampleAspect;  // pixel shape "N:D" written into every video stream; empty: square
  std::string creationTime;  // the movie's creation time, "YYYY-MM-DDThh:mm:ssZ"; empty: none
};

// Pictures --pattern accepts; "fine" is a moving pattern of single-pixel detail.
const std::vector<std::string>& PatternNames();
const std::vector<std::string>& ColourNames();

std::vector<std::string> FfmpegArguments(const RecordingSpec& recording);

// Runs the program with the arguments (argv[0] is the program name, found on PATH).
// Returns its exit status, or -1 when it could not be started.
int RunProgram(const std::vector<std::string>& argv);

}  // namespace vizo::recgen
