/*
 * Converts between seconds and pixels through a table of pixel positions; both searches take the
 * first match from the left, so the positions must ascend.
 */
#include "playback/Timeline.h"

#include <algorithm>
#include <cstdio>

namespace vizo {

CTimeline::CTimeline(std::vector<int> positions, int duration)
    : positions_(std::move(positions)), steps_(duration < 1 ? 100 : duration) {
  pixelsPerSecond_ = static_cast<float>(kWidth) / static_cast<float>(steps_);
}

int CTimeline::PixelOf(int second) const {
  if (positions_.empty()) return 0;
  const int last = static_cast<int>(positions_.size()) - 1;
  return positions_[std::clamp(second, 0, last)];
}

int CTimeline::HoverSecond(int x) const {
  // Without positions last is -1, so the loop is skipped and the result is 0.
  const int last = std::min(steps_, static_cast<int>(positions_.size()) - 1);
  for (int k = 0; k <= last; ++k) {
    if (positions_[k] >= x) return k;
  }
  return std::max(last, 0);
}

int CTimeline::DragSecond(int x) const {
  if (steps_ < 2 || positions_.empty()) return 0;
  // At 60 steps halfStep is 6: with seconds 1 and 2 at pixels 12 and 24, x = 18 selects 1 and x =
  // 19 selects 2.
  const int halfStep = static_cast<int>(pixelsPerSecond_ / 2.0f);
  const int last = std::min(steps_, static_cast<int>(positions_.size())) - 1;
  for (int k = 0; k <= last; ++k) {
    if (positions_[k] + halfStep >= x) return k;
  }
  return last;
}

std::string MinutesSeconds(int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

std::string PlayTimeText(int second, int duration) { return MinutesSeconds(second) + " / " + MinutesSeconds(duration); }

}  // namespace vizo
