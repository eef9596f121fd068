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
  const SkinScrollInfo& GetScrollInfo() const { return m_info; }
  bool IsVertical() const { return m_vertical; }

  // Geometry along the bar.
  int TrackLength() const;
  int ThumbSize(bool forHitTest = false) const;
  int ThumbOffset() const;
  Part HitTest(QPoint point) const;

  // Timer handling, public so the repeat rules can be driven step by step.
  void OnTimer(int id);
  bool IsTimerActive(int id) const;
  Part HeldPart() const { return m_held; }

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
  int Length() const { return m_vertical ? height() : width(); }
  int Along(QPoint p) const { return m_vertical ? p.y() : p.x(); }
  int ScrollSpan() const { return m_info.max - m_info.min - m_info.page + 1; }
  QRect PartRect(Part part) const;
  QRect Cell(int column, int row) const;
  void StopRepeat();

  QPixmap m_skin;
  int m_cell = 13;
  bool m_vertical;
  SkinScrollInfo m_info;
  Part m_hover = kNone;
  Part m_held = kNone;
  bool m_cursorOnHeld = false;
  bool m_dragging = false;
  QPoint m_dragStart;
  QPoint m_lastCursor;
  int m_dragStartPos = 0;
  QBasicTimer m_repeat;
  QBasicTimer m_firstDelay;
};

}  // namespace vizo
