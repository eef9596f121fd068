/*
 * Loads skin pictures from the compiled-in resource by number and turns masks into window shapes
 * or transparency. Both loaders register the resource first, so callers may load without preparing
 * anything. RegionFromMask and ApplyMask share one rule, that pure white lies outside whatever its
 * alpha, so a shape and a picture made from the same mask agree.
 */
#include "skin/SkinImages.h"

#include <QFile>
#include <QPainter>

// The resource initialiser must be called from the global namespace.
static void InitSkinResourcesImpl() { Q_INIT_RESOURCE(skin); }

namespace vizo {

void InitSkinResources() {
  if (!QFile::exists(QStringLiteral(":/skin/2001.png"))) InitSkinResourcesImpl();
}

QPixmap LoadSkinBitmap(int id) {
  InitSkinResources();
  return QPixmap(QStringLiteral(":/skin/%1.png").arg(id));
}

QImage LoadSkinImage(int id) {
  InitSkinResources();
  return QImage(QStringLiteral(":/skin/%1.png").arg(id));
}

QRegion RegionFromMask(const QImage& mask) {
  const QImage rgb = mask.convertToFormat(QImage::Format_RGB32);
  QRegion region;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    int x = 0;
    while (x < rgb.width()) {
      while (x < rgb.width() && (row[x] & 0xFFFFFF) == 0xFFFFFF) ++x;
      const int start = x;
      while (x < rgb.width() && (row[x] & 0xFFFFFF) != 0xFFFFFF) ++x;
      // White at the end of a row leaves x equal to start, and no empty run is added. A row of
      // white, black, black, white, black gives a run at 1, two wide, and one at 4, one wide.
      if (x > start) region += QRect(start, y, x - start, 1);
    }
  }
  return region;
}

QPixmap ApplyMask(const QPixmap& image, const QImage& mask) {
  QImage out = image.toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage m = mask.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < out.height() && y < m.height(); ++y) {
    auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
    const auto* src = reinterpret_cast<const QRgb*>(m.constScanLine(y));
    for (int x = 0; x < out.width() && x < m.width(); ++x) {
      if ((src[x] & 0xFFFFFF) == 0xFFFFFF) dst[x] = 0;
    }
  }
  return QPixmap::fromImage(out);
}

void DrawTiled(QPainter& painter, const QPixmap& image, const QRect& rect) {
  // A null image has zero width and height, so the loops below would never advance.
  if (image.isNull()) return;
  for (int y = rect.top(); y <= rect.bottom(); y += image.height()) {
    for (int x = rect.left(); x <= rect.right(); x += image.width()) {
      // A 13-pixel image over 30 pixels is drawn 13, 13 and 4 wide.
      const int w = std::min(image.width(), rect.right() + 1 - x);
      const int h = std::min(image.height(), rect.bottom() + 1 - y);
      painter.drawPixmap(x, y, image, 0, 0, w, h);
    }
  }
}

}  // namespace vizo
