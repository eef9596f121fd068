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
  // The rear camera's file of a two-file recording: its video goes into the clip as the
  // second video stream, after the front's, cut to the same seconds (one file with both
  // cameras, as our own camera writes them). Empty: none.
  std::filesystem::path rear = {};
  // The next recording of the trip, starting where this one ends: a to past this recording's
  // end goes on into it, its samples run on after this one's in the one clip (its streams must
  // be coded as this one's; otherwise the clip is refused). Empty: none.
  std::filesystem::path next = {};
  // When next starts, in seconds after this recording's start (from the file names): it is
  // joined only when that is within 2 s of this recording's end. Below 0: not known, joined.
  double nextStart = -1.0;
  // The next recording's rear camera file, joined after rear (in one file or the rear clip of
  // two). Empty: the rear video ends with this recording's, and the result says so.
  std::filesystem::path nextRear = {};
};

struct ClipResult {
  bool ok = false;
  bool cancelled = false;
  double start = 0.0;  // seconds of the recording the clip holds
  double end = 0.0;
  std::string error;        // why it failed, for a message
  bool withRear = false;    // the rear camera's video is in the clip (it held some of the range)
  bool joined = false;      // the clip goes on into the next recording
  bool rearJoined = false;  // with withRear and joined: so does the rear camera's video
};

struct TwoFileClipResult {
  ClipResult front;  // ok when the clip was written (with the rear file's, when rear.ok)
  ClipResult rear;   // not ok with front ok: the rear file holds nothing of the range (error says so);
                     // joined: it goes on into the next recording's rear file
};

// Called now and then with the share of the bytes copied (0 ... 1); returning false cancels.
using ClipProgress = std::function<bool(double done)>;

// Writes the clip of source into target atomically: on failure or cancel nothing is left at
// target (an earlier file there stays as it was). Refuses a range outside the recording, to
// not after from, a target that is the source, and files that are not plain MP4/MOV
// (fragmented MP4, AVI). A to beyond the end is cut to the end; the result says so in end.
// Positions and G a camera keeps outside any track (in boxes of its own or side files) go
// into the clip as a text track of our own camera's records, their times from the clip's start.
ClipResult CutMp4Clip(const std::filesystem::path& source, const std::filesystem::path& target,
                      const ClipRequest& request, const ClipProgress& progress = {});

// Where the rear camera's clip goes beside the front one's: "clip.mp4" gives "clip_rear.mp4".
std::filesystem::path RearClipPath(const std::filesystem::path& frontTarget);

// The clips of a two-file recording: the front file's range at frontTarget, the rear file's
// same seconds (exactly, held in step by an edit list) at rearTarget. Both files are read
// before anything is written: a damaged rear file leaves neither clip; a failed or cancelled
// rear write takes the front clip away again. With request.next the front clip goes on into it
// and the rear clip into request.nextRear (when given) for the same seconds.
TwoFileClipResult CutTwoFileClip(const std::filesystem::path& front, const std::filesystem::path& rear,
                                 const std::filesystem::path& frontTarget, const std::filesystem::path& rearTarget,
                                 const ClipRequest& request, const ClipProgress& progress = {});

}  // namespace vizo
