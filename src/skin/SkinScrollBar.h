#pragma once
// A scroll bar drawn from a 9 x 3 cell skin picture, with arrow auto-repeat and thumb dragging.
// It keeps scroll info of its own (the convention where maximum includes the last page) and asks
// its owner to scroll through ScrollRequested; the owner copies the resulting info back.

#include <QBasicTimer>
#include <QPixmap>
#include <QWidget>

namespace vizo {

struct SkinScrollInfo {
  int min = 0;
  int max = 0;
  int page = 0;
  int pos = 0;
  int trackPos = -1;  // -1 while the thumb is not being dragged
  bool operator==(const SkinScrollInfo&) const = default;
};

class CSkinScrollBar : public QWidget {
  Q_OBJECT
 public:
  // Part codes, the numbers of the system's scroll codes.
  enum Part { kNone = -1, kLineUp = 0, kLineDown = 1, kPageUp = 2, kPageDown = 3, kThumbPosition = 4, kThumbTrack = 5 };
  enum Timers { kRepeatTimer = 100, kFirstDelayTimer = 200 };

  CSkinScrollBar(QWidget* parent, int id, bool vertical);

  void SetSkin(const QPixmap& skin);
  void SetScrollInfo(const SkinScrollInfo& info);
  const SkinScrollInfo& GetScrollInfo() const { return info_; }
  bool IsVertical() const { return vertical_; }

  // Geometry along the bar.
  int TrackLength() const;
  int ThumbSize(bool forHitTest = false) const;
  int ThumbOffset() const;
  Part HitTest(QPoint point) const;

  // Timer handling, public so the repeat rules can be driven step by step.
  void OnTimer(int id);
  bool IsTimerActive(int id) const;
  Part HeldPart() const { return held_; }

 signals:
  void ScrollRequested(int code, int trackPos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  int Length() const { return vertical_ ? height() : width(); }
  int Along(QPoint p) const { return vertical_ ? p.y() : p.x(); }
  int ScrollSpan() const { return info_.max - info_.min - info_.page + 1; }
  QRect PartRect(Part part) const;
  QRect Cell(int column, int row) const;
  void StopRepeat();

  QPixmap skin_;
  int cell_ = 13;
  bool vertical_;
  SkinScrollInfo info_;
  Part hover_ = kNone;
  Part held_ = kNone;
  bool cursorOnHeld_ = false;
  bool dragging_ = false;
  QPoint dragStart_;
  QPoint lastCursor_;
  int dragStartPos_ = 0;
  QBasicTimer repeat_;
  QBasicTimer firstDelay_;
};

}  // namespace vizo
