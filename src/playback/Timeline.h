#pragma once
// Arithmetic of the 720-pixel timeline shared by the seek bar and the graph strip: which second
// lies under a pixel, where a second is drawn, and the times shown beside them.

#include <string>
#include <vector>

namespace vizo {

class CTimeline {
 public:
  static constexpr int kWidth = 720;

  CTimeline() = default;
  // positions: the pixel of every second 0 ... duration (duration + 1 values, the last at the
  // full width); duration below 1 counts as a 100-step timeline.
  CTimeline(std::vector<int> positions, int duration);

  bool Empty() const { return positions_.empty(); }
  int Steps() const { return steps_; }
  // 720 / steps as a 32-bit float, as the positions were made.
  float PixelsPerSecond() const { return pixelsPerSecond_; }
  // The pixel of a second, held to the timeline (0 without one).
  int PixelOf(int second) const;
  // The second a resting mouse points at: the first whose pixel is not left of x (the last
  // step when none is).
  int HoverSecond(int x) const;
  // The second a press or drag selects: the first in 0 ... steps - 1 whose pixel plus half a
  // step is not left of x (steps - 1 when none is; 0 on a timeline shorter than 2 steps).
  int DragSecond(int x) const;

 private:
  std::vector<int> positions_;
  int steps_ = 0;
  float pixelsPerSecond_ = 0.0f;
};

// "%02d:%02d" of whole minutes and seconds.
std::string MinutesSeconds(int seconds);
// "%02d:%02d / %02d:%02d": the play time beside the video.
std::string PlayTimeText(int second, int duration);

}  // namespace vizo
