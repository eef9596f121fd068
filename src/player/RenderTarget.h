#pragma once
// Where a video stream's decoded frames go. The UI's video view implements it; tools and
// tests that need no picture use NullRenderTarget. Frames arrive on a streaming thread:
// an implementation only stores the frame and schedules a repaint, it never blocks.

namespace vizo {

class IRenderTarget {
 public:
  virtual ~IRenderTarget() = default;
};

// A target that shows nothing, for headless use of the player.
class NullRenderTarget : public IRenderTarget {};

}  // namespace vizo
