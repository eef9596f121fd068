// The ten buttons of the map page: round-cornered dark chips that float over the map, with an
// amber glyph when the button turns something on and a light one otherwise.

#include "MapButtons.h"

#include "SkinIcons.h"
#include "SkinPainter.h"

#include <QPainterPath>

namespace skingen {

namespace {

// The chip under every glyph, with a faint rim so it reads on light and dark tiles alike.
QImage Chip(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  Antialias(p);
  const QRectF r(0.5, 0.5, size - 1, size - 1);
  QLinearGradient body(0, 0, 0, size);
  body.setColorAt(0, QColor(58, 58, 60, 235));
  body.setColorAt(1, QColor(24, 24, 26, 235));
  p.setPen(QPen(QColor(0, 0, 0, 200), 1));
  p.setBrush(body);
  p.drawRoundedRect(r, 4, 4);
  p.setPen(QPen(QColor(255, 255, 255, 40), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
  return image;
}

using Glyph = void (*)(QPainter&, QColor);

QImage Button(int size, Glyph glyph, QColor colour) {
  QImage image = Chip(size);
  QPainter p(&image);
  Antialias(p);
  // Glyphs are drawn on a 16 x 16 grid centred in the chip.
  const double box = size * 0.67;
  p.translate((size - box) / 2, (size - box) / 2);
  p.scale(box / 16, box / 16);
  glyph(p, colour);
  return image;
}

void Stroke(QPainter& p, const QPainterPath& path, QColor c, double w) {
  p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

void Plus(QPainter& p, QColor c, bool vertical) {
  QPainterPath path;
  path.moveTo(2.5, 8);
  path.lineTo(13.5, 8);
  if (vertical) {
    path.moveTo(8, 2.5);
    path.lineTo(8, 13.5);
  }
  Stroke(p, path, c, 2.6);
}

// Four corner arrows pointing out (larger) or in (smaller).
void Corners(QPainter& p, QColor c, bool out) {
  QPainterPath path;
  const double a = out ? 1.5 : 6.5, b = out ? 6.5 : 1.5;
  for (int sx : {-1, 1}) {
    for (int sy : {-1, 1}) {
      const auto at = [sx, sy](double x, double y) { return QPointF(8 + sx * (8 - x), 8 + sy * (8 - y)); };
      path.moveTo(at(a, b));
      path.lineTo(at(a, a));
      path.lineTo(at(b, a));
      path.moveTo(at(1.5, 1.5));
      path.lineTo(at(5.5, 5.5));
    }
  }
  Stroke(p, path, c, 1.7);
}

// A folded map sheet with the provider's number on it.
void Provider(QPainter& p, QColor c, const QString& number) {
  QPainterPath sheet;
  sheet.moveTo(0.5, 3);
  sheet.lineTo(5.5, 1);
  sheet.lineTo(10.5, 3);
  sheet.lineTo(15.5, 1);
  sheet.lineTo(15.5, 13);
  sheet.lineTo(10.5, 15);
  sheet.lineTo(5.5, 13);
  sheet.lineTo(0.5, 15);
  sheet.closeSubpath();
  Stroke(p, sheet, c, 1.3);
  p.setFont(ArtFont(11, true));
  p.setPen(c);
  p.drawText(QRectF(0, 1, 16, 14), Qt::AlignCenter, number);
}

void Road(QPainter& p, QColor c) {
  QPainterPath edges;
  edges.moveTo(5.5, 1);
  edges.lineTo(1, 15);
  edges.moveTo(10.5, 1);
  edges.lineTo(15, 15);
  Stroke(p, edges, c, 1.6);
  QPainterPath lane;
  for (double y : {1.5, 6.5, 11.5}) {
    lane.moveTo(8, y);
    lane.lineTo(8, y + 2.5);
  }
  Stroke(p, lane, c, 1.6);
}

void Satellite(QPainter& p, QColor c) {
  p.save();
  p.translate(8, 8);
  p.rotate(-45);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawRoundedRect(QRectF(-2.2, -3, 4.4, 6), 1, 1);
  for (int side : {-1, 1}) {
    const double x0 = side < 0 ? -8 : 3.2;
    p.drawRect(QRectF(x0, -2.2, 4.8, 4.4));
  }
  p.setPen(QPen(c, 1.2));
  p.drawLine(QPointF(0, 3), QPointF(0, 5.5));
  p.restore();
  QPainterPath waves;
  waves.arcMoveTo(QRectF(7, 7, 12, 12), 120);
  waves.arcTo(QRectF(7, 7, 12, 12), 120, 60);
  Stroke(p, waves, c, 1.2);
}

// A crosshair on the car: the map follows it.
void Follow(QPainter& p, QColor c) {
  QPainterPath ring;
  ring.addEllipse(QPointF(8, 8), 5, 5);
  ring.moveTo(8, 0.5);
  ring.lineTo(8, 3.5);
  ring.moveTo(8, 12.5);
  ring.lineTo(8, 15.5);
  ring.moveTo(0.5, 8);
  ring.lineTo(3.5, 8);
  ring.moveTo(12.5, 8);
  ring.lineTo(15.5, 8);
  Stroke(p, ring, c, 1.6);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(QPointF(8, 8), 2.2, 2.2);
}

}  // namespace

std::vector<MapButton> MapButtons() {
  const QColor light = kText3;
  return {
      {"_large_map.png",
       [light] {
         return Button(
             24, [](QPainter& p, QColor c) { Corners(p, c, true); }, light);
       }},
      {"_small_map.png",
       [light] {
         return Button(
             24, [](QPainter& p, QColor c) { Corners(p, c, false); }, light);
       }},
      {"_map_daum.png",
       [light] {
         return Button(
             24, [](QPainter& p, QColor c) { Provider(p, c, QStringLiteral("2")); }, light);
       }},
      {"_map_google.png",
       [light] {
         return Button(
             24, [](QPainter& p, QColor c) { Provider(p, c, QStringLiteral("1")); }, light);
       }},
      {"_mode_normal.png", [light] { return Button(24, Road, light); }},
      {"_mode_satellite.png", [light] { return Button(24, Satellite, light); }},
      // Shown while the map does not follow: a dim crosshair that turns following on.
      {"_scroll_on.png", [] { return Button(24, Follow, kText1); }},
      // Shown while the map follows: the lit crosshair turns it off.
      {"_scroll_off.png", [] { return Button(24, Follow, kAmber); }},
      {"_zoom_in.png",
       [] {
         return Button(
             18, [](QPainter& p, QColor c) { Plus(p, c, true); }, kAmber);
       }},
      {"_zoom_out.png",
       [] {
         return Button(
             18, [](QPainter& p, QColor c) { Plus(p, c, false); }, kAmber);
       }},
  };
}

}  // namespace skingen
