#pragma once
// A font made smaller, a pixel at a time, until one line of text fits a width: the dialog's
// captions were written for narrower faces than the ones a Linux desktop has.

#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace vizo {

inline QFont FittedFont(QFont font, const QString& text, int width, int smallestPixels = 9) {
  int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
  while (pixels > smallestPixels && QFontMetrics(font).horizontalAdvance(text) > width) font.setPixelSize(--pixels);
  return font;
}

}  // namespace vizo
