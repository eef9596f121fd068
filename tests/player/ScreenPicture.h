#pragma once
// What a window shows, read back from the screen (the X server's picture, not a fresh render
// of the widget), and where a video picture lies in it.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <algorithm>

#include "support/ScreenPixels.h"

namespace vizo::test {

inline QImage GrabScreen(const QWidget& widget) { return ScreenPixels(&widget); }

// The smallest rectangle of area holding every pixel that is not black: where a picture lies
// between the black bars around it. Null when all is black.
inline QRect PictureExtent(const QImage& shot, const QRect& area) {
  QRect found;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      if (std::max({c.red(), c.green(), c.blue()}) > 24) found |= QRect(x, y, 1, 1);
    }
  }
  return found;
}

}  // namespace vizo::test
