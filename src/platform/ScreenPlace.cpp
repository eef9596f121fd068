/*
 * Computes window positions that stay on a screen. DockBeside picks a side of an anchor and lets
 * KeepInside shift the result into the area; ScreenAreaAt supplies such an area, and an empty one
 * turns the limits off.
 */
#include "platform/ScreenPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace vizo {

QRect KeepInside(const QRect& place, const QRect& area) {
  if (area.isEmpty()) return place;
  QRect moved = place;
  // The outer max wins when place is wider than the area, which keeps its left edge visible.
  // QRect::right() is the last pixel inside, hence the + 1: in an area 1920 wide from 0, a 300
  // wide window stops at 1620.
  moved.moveLeft(std::max(area.left(), std::min(place.left(), area.right() + 1 - place.width())));
  moved.moveTop(std::max(area.top(), std::min(place.top(), area.bottom() + 1 - place.height())));
  return moved;
}

QRect DockBeside(const QRect& anchor, QSize size, int gap, DockSide preferred, const QRect& area) {
  const QRect left(anchor.left() - gap - size.width(), anchor.top(), size.width(), size.height());
  const QRect right(anchor.right() + 1 + gap, anchor.top(), size.width(), size.height());
  const QRect& first = preferred == DockSide::Left ? left : right;
  const QRect& second = preferred == DockSide::Left ? right : left;
  // Only the sideways room decides the side; the height is then kept on the screen either way.
  const auto fitsAcross = [&area](const QRect& r) { return r.left() >= area.left() && r.right() <= area.right(); };
  if (area.isEmpty() || fitsAcross(first)) return KeepInside(first, area);
  if (fitsAcross(second)) return KeepInside(second, area);
  // Neither side has room, so the preferred one is pushed inward and may cover the anchor.
  return KeepInside(first, area);
}

QRect ScreenAreaAt(QPoint point) {
  QScreen* screen = QGuiApplication::screenAt(point);
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

}  // namespace vizo
