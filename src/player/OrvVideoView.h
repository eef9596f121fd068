#pragma once
// A plain black surface that shows the frames of one video stream at the picture's own aspect,
// as large as fits, centred between black bars.
// Frames arrive on streaming threads already scaled to the view's size; the view keeps the
// newest one and repaints on the UI thread. A hidden view asks for no frames; whoever shows
// it asks the graph to repaint its windows, which brings the current picture.

#include <QImage>
#include <QWidget>
#include <atomic>
#include <mutex>

#include "player/RenderTarget.h"

namespace vizo {

class COrvVideoView : public QWidget, public IRenderTarget {
  Q_OBJECT

 public:
  static constexpr int kControlId = 0xFFFF;

  // caption: "Video window 1" (front) or "Video window 2" (rear).
  COrvVideoView(const QString& caption, QWidget* parent = nullptr);

  QSize FrameSize() const override;
  void PresentFrame(QImage frame) override;
  void Repaint() override;

  // Forgets the picture (nothing open any more).
  void ClearFrame();
  QImage CurrentFrame() const;
  // Where a frame of this size is drawn: centred, at its aspect, as large as fits.
  QRect PictureRect(QSize frame) const;

 signals:
  // A left double click on the picture: its owner toggles full screen, as video players do.
  void DoubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void StoreSize();

  std::atomic<int> frameWidth_{0};
  std::atomic<int> frameHeight_{0};
  std::atomic<bool> shown_{false};
  std::atomic<bool> updatePending_{false};
  mutable std::mutex mutex_;  // guards frame_
  QImage frame_;
};

}  // namespace vizo
