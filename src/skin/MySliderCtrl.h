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
  int GetPos() const { return m_pos; }
  int GetRangeMin() const { return m_min; }
  int GetRangeMax() const { return m_max; }
  bool IsDragging() const { return m_dragging; }

  // Pixel arithmetic of the bar, kept public because windows place tooltips by it.
  int PixelOf(int value) const;
  int ThumbX() const;
  int ChannelLength() const { return m_channel; }
  int MarkPixel() const { return m_markPixel; }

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

  int m_min = 0, m_max = 1, m_range = 1;
  int m_lower = 0, m_upper = 0;
  bool m_limitsActive = false;
  int m_pos = 0, m_oldPos = 0;
  int m_markValue = 0, m_markPixel = 0;
  int m_lowerPixel = 0, m_upperPixel = 0;
  int m_grabOffset = 0;
  bool m_dragging = false, m_buttonHeld = false, m_hoverTracking = false;
  int m_thumbW = 0, m_thumbH = 0, m_width = 0, m_height = 0;
  int m_channel = 1, m_stripWidth = 0;
  QPixmap m_track;
  QPixmap m_thumbs;
};

}  // namespace vizo
