#pragma once
// Where a video stream's decoded frames go. The UI's video view implements it; tools and
// tests that need no picture use NullRenderTarget.

#include <QImage>
#include <QSize>

namespace vizo {

class IRenderTarget {
 public:
  virtual ~IRenderTarget() = default;

  // The size to deliver frames at (the view's size), or an empty size for no frames.
  // Called on streaming threads: must be cheap and thread-safe.
  virtual QSize FrameSize() const = 0;

  // A new frame at FrameSize(), called on a streaming thread: store it and schedule a
  // repaint, never block.
  virtual void PresentFrame(QImage frame) = 0;

  // Shows the last frame again (UI thread).
  virtual void Repaint() = 0;
};

// A target that shows nothing, for headless use of the player.
class NullRenderTarget : public IRenderTarget {
 public:
  QSize FrameSize() const override { return {}; }
  void PresentFrame(QImage) override {}
  void Repaint() override {}
};

}  // namespace vizo
