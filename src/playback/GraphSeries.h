#pragma once
// What the graph strip under the seek bar shows, as plain numbers: the speed and G-level
// polylines in the strip's pixels and the bookmark marker slots with their labels and
// questions. The strip window only draws these and routes clicks.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drivedata/SensorTrack.h"

namespace vizo {

inline constexpr int kGraphStripHeight = 43;
// The speed line rises at most this many pixels (160 km/h and above).
inline constexpr int kGraphSpeedCeiling = 32;
// Both lines start this far above the strip's bottom edge.
inline constexpr int kGraphBaseline = 2;
inline constexpr int kMarkerStep = 5;  // seconds between two marker slots
inline constexpr int kMarkerFirstId = 25000;
inline constexpr int kMarkerWidth = 13, kMarkerHeight = 44;
inline constexpr int kMarkerOffset = 6;  // a marker's left edge lies this far left of its second
// A recording this short (in seconds) gets no markers.
inline constexpr int kMarkerMinimumSteps = 15;
// A recording without a known duration is shown on a scale of this many percent steps.
inline constexpr int kPercentSteps = 100;

struct GraphPoint {
  int x = 0;
  int y = 0;
  bool operator==(const GraphPoint&) const = default;
};

struct GraphSeries {
  std::vector<GraphPoint> speed;   // empty without a speed table
  std::vector<GraphPoint> gLevel;  // empty without a G level table
};

// The two polylines for seconds 0 ... duration at their timeline pixels; the end point, which
// no record reaches, carries the last second's value when its own row is empty. Nothing when
// the duration is not above 0; a table or timeline shorter than that ends its line early.
GraphSeries MakeGraphSeries(const SensorTrack& track, const std::vector<int>& timeline, int duration);

// The strip's y of a speed (km/h) and of a G level.
int SpeedPixel(int speed);
int GLevelPixel(int level);

struct MarkerSlot {
  int id = 0;      // kMarkerFirstId + k
  int second = 0;  // k * kMarkerStep (a percent step in percent mode)
  int left = 0;    // the marker's left edge on the strip
  bool operator==(const MarkerSlot&) const = default;
};

// Steps of the strip's scale: the duration, or kPercentSteps when it is below 1.
int GraphSteps(int duration);
bool PercentMode(int duration);

// The slots of slot k = 1, 2, ... for every k * 5 not above steps - 2 and k not above
// steps / 5; none without bookmark flags or for 15 steps or fewer.
std::vector<MarkerSlot> MarkerSlots(int duration, const std::vector<int>& timeline, bool hasBookmarkFlags);

// The second (or percent step) of a marker id.
int MarkerSecond(int id);
// Whether an id is one of the markers of a scale of this duration.
bool IsMarkerId(int id, int duration);

// "%02d:%02d" of the second, or "%d %%" in percent mode: the marker's tooltip.
std::string MarkerLabel(int second, bool percentMode);
// "[ %02d:%02d ] %s" (or "[ %d %% ] %s" in percent mode) with the question.
std::string MarkerQuestion(int second, bool percentMode, std::string_view question);

}  // namespace vizo
