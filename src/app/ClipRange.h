#pragma once
// The rules of the clip dialog, apart from its window: the range it proposes, the times it
// reads and shows, and the name it suggests for the file.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/RecEntry.h"

namespace vizo {

struct ClipSpan {
  double from = 0.0;
  double to = 0.0;
};

// 10 s before the current second to 20 s after it, kept within 0 ... duration (a duration
// of 0 or less is unknown: no upper bound). goesOn: the recording has a next one of its trip
// that the range may run on into, so the end is not kept to the duration.
ClipSpan DefaultClipSpan(int currentSecond, int duration, bool goesOn = false);

// A time as typed: seconds ("75", "75.5") or minutes and seconds ("1:15", "1:15.5") or hours,
// minutes and seconds ("0:01:15"), blanks around it allowed. Nothing for any other text, a
// negative time, or minutes or seconds of 60 and more after a colon.
std::optional<double> ParseClipTime(std::string_view text);

// "m:ss" or "h:mm:ss", with tenths when the time has them ("1:15.5"); ParseClipTime reads it.
std::string FormatClipTime(double seconds);

// The recording of the table a range past the end of entry's may go on into: the one of the
// same folder, kind, camera family and cameras (or a front file alone next to a pair of front
// and rear files) starting next after it. Nothing when there is none, or a start is not known;
// whether it starts where entry ends is told by the lengths of the files.
std::optional<std::size_t> NextRecordingOfTrip(const std::vector<RecEntry>& table, std::size_t entry);

// "<base>_<from>-<to>.mp4" with whole seconds, e.g. "20240101_120000_F_3-23.mp4".
std::string ClipFileName(std::string_view baseName, ClipSpan span);

}  // namespace vizo
