/*
 * Reduces a playback position to one whole second and derives the texts, gauge, thumb and bookmark
 * from that second.
 */
#include "playback/SecondSnapshot.h"

#include <algorithm>

#include "drivedata/TripTexts.h"

namespace vizo {

SecondSnapshot MakeSecondSnapshot(std::int64_t positionMs, int duration, const SensorTrack& track,
                                  const CTimeline& timeline, const std::vector<unsigned char>& bookmarkFlags,
                                  bool miles) {
  SecondSnapshot snapshot;
  snapshot.positionMs = std::max<std::int64_t>(positionMs, 0);
  const int end = std::max(duration, 0);
  // The minimum is taken in 64 bits before the cast: 61500 ms of a 60-second recording gives
  // second 60, while positionMs keeps 61500.
  snapshot.second = static_cast<int>(std::min<std::int64_t>(snapshot.positionMs / 1000, end));
  snapshot.sample = track.SampleAt(snapshot.second);
  snapshot.timeText = PlayTimeText(snapshot.second, end);
  snapshot.speedText = CurrentSpeedText(snapshot.sample.speed, miles);
  snapshot.gaugeIndex = GaugeIndex(snapshot.sample.speed, miles);
  snapshot.thumbPixel = timeline.PixelOf(snapshot.second);
  const auto flag = static_cast<std::size_t>(snapshot.second);
  // A second beyond the flag list counts as not bookmarked.
  snapshot.bookmarked = flag < bookmarkFlags.size() && bookmarkFlags[flag] == 1;
  return snapshot;
}

}  // namespace vizo
