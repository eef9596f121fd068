/*
 * Turns sensor values into strip coordinates and works out where the bookmark markers go, without
 * drawing anything. The timeline maps a second to its x pixel and is used for both the lines and
 * the markers. Marker ids, seconds and labels are derived from each other by arithmetic, so the
 * functions here must agree on kMarkerFirstId and kMarkerStep.
 */
#include "playback/GraphSeries.h"

#include <algorithm>
#include <cstdio>

namespace vizo {

// Pixels count downward from the top, hence the subtraction. A speed of 64 rises 12 pixels above
// the baseline, and kGraphSpeedCeiling caps the rise.
int SpeedPixel(int speed) {
  // A fifth of the speed, cut toward zero (integer division is the exact form of x 0.2).
  return kGraphStripHeight - std::min(speed / 5, kGraphSpeedCeiling) - kGraphBaseline;
}

int GLevelPixel(int level) { return kGraphStripHeight - level - kGraphBaseline; }

namespace {

template <typename PixelOf>
std::vector<GraphPoint> Polyline(const std::vector<std::int32_t>& values, const std::vector<int>& timeline,
                                 int duration, PixelOf pixelOf) {
  std::vector<GraphPoint> points;
  if (values.empty()) return points;
  // One more than the duration, since second 0 and the end both get a point; the shorter of the
  // two vectors limits it further, so no index runs out.
  const std::size_t count = std::min({static_cast<std::size_t>(duration) + 1, values.size(), timeline.size()});
  points.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The point at the very end stands for the instant the recording stops, which no record
    // reaches: it carries the last second's value instead of an empty row's 0.
    const bool emptyEnd = i == static_cast<std::size_t>(duration) && i > 0 && values[i] == 0;
    points.push_back({timeline[i], pixelOf(values[emptyEnd ? i - 1 : i])});
  }
  return points;
}

}  // namespace

GraphSeries MakeGraphSeries(const SensorTrack& track, const std::vector<int>& timeline, int duration) {
  GraphSeries series;
  // Also keeps a negative duration from being cast to a huge unsigned count in Polyline.
  if (duration <= 0) return series;
  series.speed = Polyline(track.speeds, timeline, duration, SpeedPixel);
  series.gLevel = Polyline(track.gLevels, timeline, duration, GLevelPixel);
  return series;
}

// Uses the same threshold as PercentMode; the two must change together, or labels and step counts
// would disagree.
int GraphSteps(int duration) { return duration < 1 ? kPercentSteps : duration; }

bool PercentMode(int duration) { return duration < 1; }

std::vector<MarkerSlot> MarkerSlots(int duration, const std::vector<int>& timeline, bool hasBookmarkFlags) {
  std::vector<MarkerSlot> slots;
  const int n = GraphSteps(duration);
  if (!hasBookmarkFlags || n <= kMarkerMinimumSteps) return slots;
  // Numbering starts at 1, so second 0 has no marker, and the last two steps stay free: with a
  // step of 5 and n = 60 the last marker is at 55, because 60 exceeds 58.
  for (int k = 1; k * kMarkerStep <= n - 2 && k <= n / kMarkerStep; ++k) {
    const int second = k * kMarkerStep;
    // A second beyond the timeline has no pixel and is placed as if at x = 0.
    const int x = second < static_cast<int>(timeline.size()) ? timeline[static_cast<std::size_t>(second)] : 0;
    slots.push_back({kMarkerFirstId + k, second, x - kMarkerOffset});
  }
  return slots;
}

// The inverse of the id given out in MarkerSlots.
int MarkerSecond(int id) { return (id - kMarkerFirstId) * kMarkerStep; }

bool IsMarkerId(int id, int duration) {
  return id > kMarkerFirstId - 1 && id < kMarkerFirstId - 1 + GraphSteps(duration);
}

// Minutes are not carried into hours: 125 gives 02:05 and 3725 gives 62:05.
std::string MarkerLabel(int second, bool percentMode) {
  char text[32];
  if (percentMode)
    std::snprintf(text, sizeof text, "%d %%", second);
  else
    std::snprintf(text, sizeof text, "%02d:%02d", second / 60, second % 60);
  return text;
}

std::string MarkerQuestion(int second, bool percentMode, std::string_view question) {
  return "[ " + MarkerLabel(second, percentMode) + " ] " + std::string(question);
}

}  // namespace vizo
