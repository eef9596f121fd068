#pragma once
// Horizontal slider drawn from a strip picture (split at a mark into a filled and an empty part)
// and a thumb picture; reports hover, press, drag, commit and leave to its window.

#include <QPixmap>
#include <QWidget>

namespace vizo {

class CMySliderCtrl : public QWidget {
  Q_OBJECT
 public:
  CMySliderCtrl(QWidget* parent, int id);

  void SetSkin(int trackId, int thumbId, int width, int height, int thumbWidth, int thumbHeight);
  // The same with pictures already loaded (the thumb picture: cells of thumb size, magenta = clear).
  void SetSkinImages(const QPixmap& track, const QPixmap& thumbs, int width, int height, int thumbWidth,
                     int thumbHeight);
  void SetRange(int n);
  void SetLimits(int n);
  void SetPos(int value);
  void SetMark(int value);
  int GetPos() const { return pos_; }
  int GetRangeMin() const { return min_; }
  int GetRangeMax() const { return max_; }
  bool IsDragging() const { return dragging_; }

  // Pixel arithmetic of the bar, kept public because windows place tooltips by it.
  int PixelOf(int value) const;
  int ThumbX() const;
  int ChannelLength() const { return channel_; }
  int MarkPixel() const { return markPixel_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  int ClampToLimits(int value) const;
  void MoveTo(int value);
  void CaptureEnded();

  int min_ = 0, max_ = 1, range_ = 1;
  int lower_ = 0, upper_ = 0;
  bool limitsActive_ = false;
  int pos_ = 0, oldPos_ = 0;
  int markValue_ = 0, markPixel_ = 0;
  int lowerPixel_ = 0, upperPixel_ = 0;
  int grabOffset_ = 0;
  bool dragging_ = false, buttonHeld_ = false, hoverTracking_ = false;
  int thumbW_ = 0, thumbH_ = 0, width_ = 0, height_ = 0;
  int channel_ = 1, stripWidth_ = 0;
  QPixmap track_;
  QPixmap thumbs_;
};

}  // namespace vizo
