#pragma once
// Where a video stream's decoded frames go. The UI's video view implements it; tools and
// tests that need no picture use NullRenderTarget.

#include <QImage>
#include <QSize>

typedef struct _GstSample GstSample;

namespace vizo {

// Picture adjustments applied while a frame is converted.
struct FrameEffects {
  int brightness = 0;   // added to every colour channel, so to the luma, in 8-bit steps
  bool mirror = false;  // left and right swapped
};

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

  // A target that converts a frame itself when it paints it (straight into the picture on
  // the screen, with no frame of its own in between) takes the decoded sample, with a
  // reference of its own, and answers true; for the others the frame is converted to their
  // size and comes through PresentFrame. Called like PresentFrame.
  virtual bool PresentSample(GstSample* /*sample*/, FrameEffects /*effects*/) { return false; }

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
