#include "skin/SkinScrollBar.h"

#include "platform/ControlId.h"
#include "skin/SkinImages.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <algorithm>

namespace vizo {

CSkinScrollBar::CSkinScrollBar(QWidget* parent, int id, bool vertical) : QWidget(parent), m_vertical(vertical) {
  SetControlId(this, id);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CSkinScrollBar::SetSkin(const QPixmap& skin) {
  m_skin = skin;
  m_cell = std::max(1, static_cast<int>(skin.width() / 9));
  update();
}

void CSkinScrollBar::SetScrollInfo(const SkinScrollInfo& info) {
  const int track = m_info.trackPos;
  m_info = info;
  if (m_dragging) m_info.trackPos = track;
  update();
}

int CSkinScrollBar::TrackLength() const { return std::max(0, Length() - 2 * m_cell); }

int CSkinScrollBar::ThumbSize(bool forHitTest) const {
  const int t = TrackLength();
  if (t <= 5 || (!forHitTest && ScrollSpan() == 0)) return 0;
  const int count = m_info.max - m_info.min + 1;
  if (count <= 0) return 0;
  return std::max(6, m_info.page * t / count);
}

int CSkinScrollBar::ThumbOffset() const {
  const int free = TrackLength() - ThumbSize();
  const int span = ScrollSpan();
  if (span == 0) return free / 2;
  const int pos = m_info.trackPos >= 0 && m_dragging ? m_info.trackPos : m_info.pos;
  return free * pos / span;
}

CSkinScrollBar::Part CSkinScrollBar::HitTest(QPoint point) const {
  const int a = Along(point), length = Length(), t = TrackLength();
  if (a < 0 || a >= length) return kNone;
  if (t == 0) return a < length / 2 ? kLineUp : kLineDown;
  if (a < m_cell) return kLineUp;
  if (a >= length - m_cell) return kLineDown;
  const int inTrack = a - m_cell;
  const int offset = ThumbOffset();
  if (inTrack < offset) return kPageUp;
  if (inTrack < offset + ThumbSize(true)) return kThumbTrack;
  return kPageDown;
}

QRect CSkinScrollBar::PartRect(Part part) const {
  const int length = Length(), t = TrackLength();
  const int thick = m_vertical ? width() : height();
  const auto span = [&](int from, int size) {
    return m_vertical ? QRect(0, from, thick, size) : QRect(from, 0, size, thick);
  };
  if (t == 0)
    return part == kLineUp ? span(0, length / 2) : part == kLineDown ? span(length / 2, length - length / 2) : QRect();
  switch (part) {
    case kLineUp:
      return span(0, m_cell);
    case kLineDown:
      return span(length - m_cell, m_cell);
    case kPageUp:
      return span(m_cell, ThumbOffset());
    case kThumbTrack:
      return span(m_cell + ThumbOffset(), ThumbSize());
    case kPageDown: {
      const int from = m_cell + ThumbOffset() + ThumbSize();
      return span(from, length - m_cell - from);
    }
    default:
      return QRect();
  }
}

QRect CSkinScrollBar::Cell(int column, int row) const {
  return QRect((m_vertical ? column : column + 4) * m_cell, row * m_cell, m_cell, m_cell);
}

void CSkinScrollBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(18, 18, 20));
  if (m_skin.isNull()) return;
  const auto rowOf = [this](Part part) {
    if (m_held == part && (part == kThumbTrack ? m_dragging : m_cursorOnHeld)) return 2;
    if (m_dragging && part == kThumbTrack) return 2;
    return m_hover == part ? 1 : 0;
  };
  // Track parts, tiled from the track cell.
  const QPixmap track = m_skin.copy(Cell(3, 0));
  DrawTiled(p, track, PartRect(kPageUp));
  DrawTiled(p, track, PartRect(kPageDown));
  // Arrows: copied when the target is cell-sized, stretched otherwise.
  for (Part arrow : {kLineUp, kLineDown})
    p.drawPixmap(PartRect(arrow), m_skin, Cell(arrow == kLineUp ? 0 : 1, rowOf(arrow)));
  // Thumb: 3-pixel end caps from the thumb cell, its middle tiled.
  const QRect thumb = PartRect(kThumbTrack);
  if (isEnabled() && thumb.isValid() && !thumb.isEmpty()) {
    const QRect cell = Cell(2, rowOf(kThumbTrack));
    const int cap = 3;
    if (m_vertical) {
      p.drawPixmap(QRect(thumb.left(), thumb.top(), thumb.width(), cap), m_skin,
                   QRect(cell.left(), cell.top(), cell.width(), cap));
      DrawTiled(p, m_skin.copy(cell.adjusted(0, cap, 0, -cap)).scaled(thumb.width(), m_cell - 2 * cap),
                QRect(thumb.left(), thumb.top() + cap, thumb.width(), thumb.height() - 2 * cap));
      p.drawPixmap(QRect(thumb.left(), thumb.bottom() - cap + 1, thumb.width(), cap), m_skin,
                   QRect(cell.left(), cell.bottom() - cap + 1, cell.width(), cap));
    } else {
      p.drawPixmap(QRect(thumb.left(), thumb.top(), cap, thumb.height()), m_skin,
                   QRect(cell.left(), cell.top(), cap, cell.height()));
      DrawTiled(p, m_skin.copy(cell.adjusted(cap, 0, -cap, 0)).scaled(m_cell - 2 * cap, thumb.height()),
                QRect(thumb.left() + cap, thumb.top(), thumb.width() - 2 * cap, thumb.height()));
      p.drawPixmap(QRect(thumb.right() - cap + 1, thumb.top(), cap, thumb.height()), m_skin,
                   QRect(cell.right() - cap + 1, cell.top(), cap, cell.height()));
    }
  }
}

void CSkinScrollBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !isEnabled()) return;
  const QPoint at = event->position().toPoint();
  m_lastCursor = at;
  const Part part = HitTest(at);
  if (part == kNone) return;
  if (part == kThumbTrack) {
    m_dragging = true;
    m_held = kThumbTrack;
    m_dragStart = at;
    m_dragStartPos = m_info.pos;
    m_info.trackPos = m_info.pos;
  } else {
    m_held = part;
    m_cursorOnHeld = true;
    emit ScrollRequested(part, 0);
    m_firstDelay.start(500, this);
  }
  update();
}

void CSkinScrollBar::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  m_lastCursor = at;
  if (m_dragging) {
    const int free = TrackLength() - ThumbSize();
    const int delta = Along(at) - Along(m_dragStart);
    int track = m_dragStartPos + (free == 0 ? 0 : delta * ScrollSpan() / free);
    track = std::clamp(track, m_info.min, std::max(m_info.min, ScrollSpan()));
    if (track != m_info.trackPos) {
      m_info.trackPos = track;
      update();
      emit ScrollRequested(kThumbTrack, track);
    }
    return;
  }
  const Part part = HitTest(at);
  if (m_held != kNone) m_cursorOnHeld = part == m_held;
  if (part != m_hover) {
    m_hover = part;
    update();
  }
}

void CSkinScrollBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (m_dragging) {
    emit ScrollRequested(kThumbPosition, m_info.trackPos);
    m_dragging = false;
    m_info.trackPos = -1;
  } else {
    StopRepeat();
  }
  m_held = kNone;
  m_cursorOnHeld = false;
  update();
}

void CSkinScrollBar::mouseDoubleClickEvent(QMouseEvent*) {}  // double clicks are ignored

void CSkinScrollBar::leaveEvent(QEvent* event) {
  m_hover = kNone;
  if (m_held != kNone && !m_dragging) m_cursorOnHeld = false;
  update();
  QWidget::leaveEvent(event);
}

void CSkinScrollBar::StopRepeat() {
  m_repeat.stop();
  m_firstDelay.stop();
}

bool CSkinScrollBar::IsTimerActive(int id) const {
  return id == kRepeatTimer ? m_repeat.isActive() : id == kFirstDelayTimer ? m_firstDelay.isActive() : false;
}

void CSkinScrollBar::timerEvent(QTimerEvent* event) {
  if (event->timerId() == m_firstDelay.timerId())
    OnTimer(kFirstDelayTimer);
  else if (event->timerId() == m_repeat.timerId())
    OnTimer(kRepeatTimer);
  else
    QWidget::timerEvent(event);
}

void CSkinScrollBar::OnTimer(int id) {
  if (id == kFirstDelayTimer) {
    // After the first half second the part repeats every 100 ms, starting now.
    m_firstDelay.stop();
    m_repeat.start(100, this);
    OnTimer(kRepeatTimer);
    return;
  }
  if (id != kRepeatTimer || m_held == kNone || !m_cursorOnHeld) return;
  const bool onThumb = HitTest(m_lastCursor) == kThumbTrack;
  if ((m_held == kLineUp && m_info.pos == m_info.min) || (m_held == kLineDown && m_info.pos == m_info.max) ||
      ((m_held == kPageUp || m_held == kPageDown) && onThumb)) {
    m_repeat.stop();
    return;
  }
  emit ScrollRequested(m_held, 0);
}

}  // namespace vizo
