#pragma once
// Cutting a time range out of an MP4/MOV recording without decoding it: the samples of every
// track in the range are copied as they are under a new index, so the clip keeps the
// camera's video, sound and text track (its positions, speed and G) bit for bit.

#include <filesystem>
#include <functional>
#include <string>

namespace vizo {

struct ClipRequest {
  double from = 0.0;  // seconds of the recording
  double to = 0.0;
  // false: the clip starts at the first video track's key frame at or before from, so it
  // plays from its first picture. true: it starts at from exactly, each track beginning
  // at its own key frame before it and an edit list hiding the lead-in (for the second file
  // of a two-file recording, whose start must match the first file's clip).
  bool exactStart = false;
};

struct ClipResult {
  bool ok = false;
  bool cancelled = false;
  double start = 0.0;  // seconds of the recording the clip holds
  double end = 0.0;
  std::string error;  // why it failed, for a message
};

// Called now and then with the share of the bytes copied (0 ... 1); returning false cancels.
using ClipProgress = std::function<bool(double done)>;

// Writes the clip of source into target atomically: on failure or cancel nothing is left at
// target (an earlier file there stays as it was). Refuses a range outside the recording, to
// not after from, a target that is the source, and files that are not plain MP4/MOV
// (fragmented MP4, AVI). A to beyond the end is cut to the end; the result says so in end.
ClipResult CutMp4Clip(const std::filesystem::path& source, const std::filesystem::path& target,
                      const ClipRequest& request, const ClipProgress& progress = {});

}  // namespace vizo
