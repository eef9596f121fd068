/*
 * Draws a scroll bar from skin cells and turns mouse and timer input into scroll requests.
 * Painting and hit testing both build on TrackLength, ThumbSize and ThumbOffset. A press on an
 * arrow or the track sends one request and starts the repeat timers; a press on the thumb starts a
 * drag that sends tracking positions and a final position on release. Input never changes
 * info_.pos here: the owner scrolls and hands the new state back through SetScrollInfo, and the
 * stop checks in OnTimer rely on that.
 */
#include "skin/SkinScrollBar.h"

#include "platform/ControlId.h"
#include "skin/SkinImages.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <algorithm>

namespace vizo {

CSkinScrollBar::CSkinScrollBar(QWidget* parent, int id, bool vertical) : QWidget(parent), vertical_(vertical) {
  SetControlId(this, id);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CSkinScrollBar::SetSkin(const QPixmap& skin) {
  skin_ = skin;
  // The picture has nine columns, so a skin 117 pixels wide gives 13-pixel cells. The floor of 1
  // keeps the cell size above zero for a null picture.
  cell_ = std::max(1, static_cast<int>(skin.width() / 9));
  update();
}

void CSkinScrollBar::SetScrollInfo(const SkinScrollInfo& info) {
  // The bar owns trackPos during a drag; an update from the owner, often caused by the drag
  // itself, must not pull the thumb away from the cursor.
  const int track = info_.trackPos;
  info_ = info;
  if (dragging_) info_.trackPos = track;
  update();
}

int CSkinScrollBar::TrackLength() const { return std::max(0, Length() - 2 * cell_); }

int CSkinScrollBar::ThumbSize(bool forHitTest) const {
  const int t = TrackLength();
  if (t <= 5 || (!forHitTest && ScrollSpan() == 0)) return 0;
  const int count = info_.max - info_.min + 1;
  if (count <= 0) return 0;
  // The thumb covers the visible share of the items: a track of 174, a range of 0 to 99 and a page
  // of 20 give 20 * 174 / 100 = 34. The minimum of 6 leaves room for the two 3-pixel end caps.
  return std::max(6, info_.page * t / count);
}

int CSkinScrollBar::ThumbOffset() const {
  const int free = TrackLength() - ThumbSize();
  const int span = ScrollSpan();
  if (span == 0) return free / 2;
  const int pos = info_.trackPos >= 0 && dragging_ ? info_.trackPos : info_.pos;
  // With a track of 174, a thumb of 34 and a span of 80, position 40 puts the thumb 140 * 40 / 80
  // = 70 pixels into the track.
  return free * pos / span;
}

CSkinScrollBar::Part CSkinScrollBar::HitTest(QPoint point) const {
  const int a = Along(point), length = Length(), t = TrackLength();
  if (a < 0 || a >= length) return kNone;
  // Without a track the two arrows share the whole bar, and PartRect makes the same split: a
  // length of 25 gives 12 pixels to the first and 13 to the second.
  if (t == 0) return a < length / 2 ? kLineUp : kLineDown;
  if (a < cell_) return kLineUp;
  if (a >= length - cell_) return kLineDown;
  const int inTrack = a - cell_;
  const int offset = ThumbOffset();
  if (inTrack < offset) return kPageUp;
  if (inTrack < offset + ThumbSize(true)) return kThumbTrack;
  return kPageDown;
}

QRect CSkinScrollBar::PartRect(Part part) const {
  const int length = Length(), t = TrackLength();
  const int thick = vertical_ ? width() : height();
  const auto span = [&](int from, int size) {
    return vertical_ ? QRect(0, from, thick, size) : QRect(from, 0, size, thick);
  };
  if (t == 0)
    return part == kLineUp ? span(0, length / 2) : part == kLineDown ? span(length / 2, length - length / 2) : QRect();
  switch (part) {
    case kLineUp:
      return span(0, cell_);
    case kLineDown:
      return span(length - cell_, cell_);
    case kPageUp:
      return span(cell_, ThumbOffset());
    case kThumbTrack:
      return span(cell_ + ThumbOffset(), ThumbSize());
    case kPageDown: {
      const int from = cell_ + ThumbOffset() + ThumbSize();
      return span(from, length - cell_ - from);
    }
    default:
      return QRect();
  }
}

QRect CSkinScrollBar::Cell(int column, int row) const {
  // Columns 0 to 3 serve a vertical bar and 4 to 7 a horizontal one, in the order first arrow,
  // second arrow, thumb, track; the rows are normal, hover and pressed.
  return QRect((vertical_ ? column : column + 4) * cell_, row * cell_, cell_, cell_);
}

void CSkinScrollBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(18, 18, 20));
  if (skin_.isNull()) return;
  const auto rowOf = [this](Part part) {
    // A held arrow looks pressed only while the cursor is on it, whereas a dragged thumb stays
    // pressed wherever the cursor goes.
    if (held_ == part && (part == kThumbTrack ? dragging_ : cursorOnHeld_)) return 2;
    if (dragging_ && part == kThumbTrack) return 2;
    return hover_ == part ? 1 : 0;
  };
  // Track parts, tiled from the track cell.
  const QPixmap track = skin_.copy(Cell(3, 0));
  DrawTiled(p, track, PartRect(kPageUp));
  DrawTiled(p, track, PartRect(kPageDown));
  // Arrows: copied when the target is cell-sized, stretched otherwise.
  for (Part arrow : {kLineUp, kLineDown})
    p.drawPixmap(PartRect(arrow), skin_, Cell(arrow == kLineUp ? 0 : 1, rowOf(arrow)));
  // Thumb: 3-pixel end caps from the thumb cell, its middle tiled.
  const QRect thumb = PartRect(kThumbTrack);
  if (isEnabled() && thumb.isValid() && !thumb.isEmpty()) {
    const QRect cell = Cell(2, rowOf(kThumbTrack));
    const int cap = 3;
    if (vertical_) {
      p.drawPixmap(QRect(thumb.left(), thumb.top(), thumb.width(), cap), skin_,
                   QRect(cell.left(), cell.top(), cell.width(), cap));
      DrawTiled(p, skin_.copy(cell.adjusted(0, cap, 0, -cap)).scaled(thumb.width(), cell_ - 2 * cap),
                QRect(thumb.left(), thumb.top() + cap, thumb.width(), thumb.height() - 2 * cap));
      p.drawPixmap(QRect(thumb.left(), thumb.bottom() - cap + 1, thumb.width(), cap), skin_,
                   QRect(cell.left(), cell.bottom() - cap + 1, cell.width(), cap));
    } else {
      p.drawPixmap(QRect(thumb.left(), thumb.top(), cap, thumb.height()), skin_,
                   QRect(cell.left(), cell.top(), cap, cell.height()));
      DrawTiled(p, skin_.copy(cell.adjusted(cap, 0, -cap, 0)).scaled(cell_ - 2 * cap, thumb.height()),
                QRect(thumb.left() + cap, thumb.top(), thumb.width() - 2 * cap, thumb.height()));
      p.drawPixmap(QRect(thumb.right() - cap + 1, thumb.top(), cap, thumb.height()), skin_,
                   QRect(cell.right() - cap + 1, cell.top(), cap, cell.height()));
    }
  }
}

void CSkinScrollBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !isEnabled()) return;
  const QPoint at = event->position().toPoint();
  lastCursor_ = at;
  const Part part = HitTest(at);
  if (part == kNone) return;
  if (part == kThumbTrack) {
    dragging_ = true;
    held_ = kThumbTrack;
    dragStart_ = at;
    dragStartPos_ = info_.pos;
    info_.trackPos = info_.pos;
  } else {
    held_ = part;
    cursorOnHeld_ = true;
    emit ScrollRequested(part, 0);
    firstDelay_.start(500, this);
  }
  update();
}

void CSkinScrollBar::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  lastCursor_ = at;
  if (dragging_) {
    const int free = TrackLength() - ThumbSize();
    const int delta = Along(at) - Along(dragStart_);
    // Movement is measured from the press point, not from the last event, so rounding does not add
    // up. With 140 free pixels and a span of 80, moving 35 pixels adds 20. The test for zero
    // avoids a division when the thumb fills the track.
    int track = dragStartPos_ + (free == 0 ? 0 : delta * ScrollSpan() / free);
    track = std::clamp(track, info_.min, std::max(info_.min, ScrollSpan()));
    if (track != info_.trackPos) {
      info_.trackPos = track;
      update();
      emit ScrollRequested(kThumbTrack, track);
    }
    return;
  }
  const Part part = HitTest(at);
  if (held_ != kNone) cursorOnHeld_ = part == held_;
  if (part != hover_) {
    hover_ = part;
    update();
  }
}

void CSkinScrollBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (dragging_) {
    // Sent before the drag state is cleared, because trackPos still holds the final position here
    // and becomes -1 below.
    emit ScrollRequested(kThumbPosition, info_.trackPos);
    dragging_ = false;
    info_.trackPos = -1;
  } else {
    StopRepeat();
  }
  held_ = kNone;
  cursorOnHeld_ = false;
  update();
}

void CSkinScrollBar::mouseDoubleClickEvent(QMouseEvent*) {}  // double clicks are ignored

void CSkinScrollBar::leaveEvent(QEvent* event) {
  hover_ = kNone;
  if (held_ != kNone && !dragging_) cursorOnHeld_ = false;
  update();
  QWidget::leaveEvent(event);
}

void CSkinScrollBar::StopRepeat() {
  repeat_.stop();
  firstDelay_.stop();
}

bool CSkinScrollBar::IsTimerActive(int id) const {
  return id == kRepeatTimer ? repeat_.isActive() : id == kFirstDelayTimer ? firstDelay_.isActive() : false;
}

void CSkinScrollBar::timerEvent(QTimerEvent* event) {
  if (event->timerId() == firstDelay_.timerId())
    OnTimer(kFirstDelayTimer);
  else if (event->timerId() == repeat_.timerId())
    OnTimer(kRepeatTimer);
  else
    QWidget::timerEvent(event);
}

void CSkinScrollBar::OnTimer(int id) {
  if (id == kFirstDelayTimer) {
    // After the first half second the part repeats every 100 ms, starting now.
    firstDelay_.stop();
    repeat_.start(100, this);
    OnTimer(kRepeatTimer);
    return;
  }
  // While the cursor is off the held part the timer keeps running but sends nothing, so repeating
  // resumes when the cursor returns.
  if (id != kRepeatTimer || held_ == kNone || !cursorOnHeld_) return;
  // The cursor may rest while the thumb moves, so its last known point is tested again at each
  // tick; paging ends once the thumb has arrived under it.
  const bool onThumb = HitTest(lastCursor_) == kThumbTrack;
  if ((held_ == kLineUp && info_.pos == info_.min) || (held_ == kLineDown && info_.pos == info_.max) ||
      ((held_ == kPageUp || held_ == kPageDown) && onThumb)) {
    repeat_.stop();
    return;
  }
  emit ScrollRequested(held_, 0);
}

}  // namespace vizo
