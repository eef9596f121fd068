#pragma once
// Where a video stream's decoded frames go. The UI's video view implements it; tools and
// tests that need no picture use NullRenderTarget.

#include <QImage>
#include <QSize>

namespace vizo {

class IRenderTarget {
 public:
  virtual ~IRenderTarget() = default;

  // The room frames may fill (the view's size), or an empty size for no frames; frames come
  // at the picture's own aspect inside it (FitPicture).
  // Called on streaming threads: must be cheap and thread-safe.
  virtual QSize FrameSize() const = 0;

  // A new frame inside FrameSize(), called on a streaming thread: store it and schedule a
  // repaint, never block.
  virtual void PresentFrame(QImage frame) = 0;

  // Shows the last frame again (UI thread).
  virtual void Repaint() = 0;
};

// The largest size of the picture's shape inside box: frames keep the picture's aspect, and a
// view shows bars where they do not fill it.
inline QSize FitPicture(QSize box, QSize picture) {
  if (box.isEmpty() || picture.isEmpty()) return box;
  return picture.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// A target that shows nothing, for headless use of the player.
class NullRenderTarget : public IRenderTarget {
 public:
  QSize FrameSize() const override { return {}; }
  void PresentFrame(QImage) override {}
  void Repaint() override {}
};

}  // namespace vizo
