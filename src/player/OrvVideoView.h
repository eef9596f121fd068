#pragma once
// A plain black surface that shows the frames of one video stream at the picture's own aspect,
// as large as fits, centred between black bars.
// Decoded frames arrive on streaming threads; the view keeps the newest one and, when it
// paints, scales and converts it straight into the window's picture, so no converted copy
// of a frame is kept or copied again. A hidden view asks for no frames; whoever shows it
// asks the graph to repaint its windows, which brings the current picture.

#include <QImage>
#include <QWidget>
#include <atomic>
#include <mutex>

#include "player/FrameConverter.h"
#include "player/GstPtr.h"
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
  bool PresentSample(GstSample* sample, FrameEffects effects) override;
  void Repaint() override;

  // Forgets the picture (nothing open any more).
  void ClearFrame();
  // The picture as it is shown now, at its size on the screen in device pixels.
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
  QSize DevicePictureSize(GstSample* sample) const;
  void ScheduleUpdate();
  bool PaintInPlace(QPainter& painter, const QRegion& region, const QRect& picture, GstSample* sample,
                    FrameEffects effects);

  std::atomic<int> frameWidth_{0};
  std::atomic<int> frameHeight_{0};
  std::atomic<bool> shown_{false};
  std::atomic<bool> updatePending_{false};
  mutable std::mutex mutex_;  // guards sample_, effects_ and frame_
  GstSamplePtr sample_;       // the newest decoded frame, converted when painted
  FrameEffects effects_;
  QImage frame_;               // or a frame converted by the sender
  CFrameConverter converter_;  // UI thread only
};

}  // namespace vizo
