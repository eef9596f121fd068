#pragma once
// A view of a fixed size for player tests: counts what the player hands to it and keeps
// the last frame.

#include <QImage>
#include <atomic>
#include <mutex>

#include "player/RenderTarget.h"

namespace vizo::test {

class RecordingTarget : public IRenderTarget {
 public:
  explicit RecordingTarget(QSize size) : size_(size) {}
  QSize FrameSize() const override { return size_; }
  void PresentFrame(QImage frame) override {
    std::lock_guard lock(mutex_);
    last_ = std::move(frame);
    ++frames_;
  }
  void Repaint() override { ++repaints_; }
  int Frames() {
    std::lock_guard lock(mutex_);
    return frames_;
  }
  QImage Last() {
    std::lock_guard lock(mutex_);
    return last_;
  }
  std::atomic<int> repaints_{0};

 private:
  QSize size_;
  std::mutex mutex_;
  QImage last_;
  int frames_ = 0;
};

}  // namespace vizo::test
