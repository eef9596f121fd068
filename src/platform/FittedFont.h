#pragma once
// A font made smaller, a pixel at a time, until a text fits its box: captions were written for
// narrower faces than the ones a Linux desktop has, and some languages say more.

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>

namespace vizo {

inline int FontPixels(const QFont& font) {
  return font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
}

// One line of text within a width.
inline QFont FittedFont(QFont font, const QString& text, int width, int smallestPixels = 9) {
  int pixels = FontPixels(font);
  while (pixels > smallestPixels && QFontMetrics(font).horizontalAdvance(text) > width) font.setPixelSize(--pixels);
  return font;
}

// Text drawn into box with the Qt alignment flags: its width within the box, and with word
// wrap its lines within the box's height too.
inline bool TextFits(const QFont& font, const QString& text, const QRect& box, int flags) {
  const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, box.width(), box.height()), flags, text);
  return needed.width() <= box.width() && (!(flags & Qt::TextWordWrap) || needed.height() <= box.height());
}

inline QFont FittedFont(QFont font, const QString& text, const QRect& box, int flags, int smallestPixels = 9) {
  int pixels = FontPixels(font);
  while (pixels > smallestPixels && !TextFits(font, text, box, flags)) font.setPixelSize(--pixels);
  return font;
}

}  // namespace vizo
