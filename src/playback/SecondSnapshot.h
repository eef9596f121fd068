#pragma once
// Everything shown for one second of the open recording, made once whenever the position
// changes (tick, seek, step, pause, bookmark jump) and handed as a whole to the window and
// every satellite, so no display, report or map can show a value of another second.

#include <cstdint>
#include <string>
#include <vector>

#include "drivedata/SensorTrack.h"
#include "playback/Timeline.h"

namespace vizo {

struct SecondSnapshot {
  int second = 0;               // the second of the frame shown
  std::int64_t positionMs = 0;  // where in that second the frame stands
  SensorSample sample;          // the sensor rows of the second
  std::string timeText;         // "%02d:%02d / %02d:%02d"
  std::string speedText;        // the current speed in the chosen unit
  int gaugeIndex = 0;
  int thumbPixel = 0;  // the seek bar's thumb on the timeline
  bool bookmarked = false;
};

// The snapshot of the frame at positionMs (negative counts as 0) of a recording of duration
// seconds; a second past the end is held to the end.
SecondSnapshot MakeSecondSnapshot(std::int64_t positionMs, int duration, const SensorTrack& track,
                                  const CTimeline& timeline, const std::vector<unsigned char>& bookmarkFlags,
                                  bool miles);

}  // namespace vizo
