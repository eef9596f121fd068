#pragma once
// Where a video picture lies in what the screen shows (read with ScreenPixels).

#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>

#include "support/ScreenPixels.h"

namespace vizo::test {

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
