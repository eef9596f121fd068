/*
 * Builds the panels, button plates and lettering of the skin out of a few layered QPainter calls.
 * The drawing functions save and restore the painter around their work, while Antialias changes
 * the hints and leaves them set. Plate picks the gradient for a face, draws it through Raised and
 * returns the colour for the glyph, so the plate comes before its glyph.
 */
#include "SkinPainter.h"

#include <QLinearGradient>

namespace skingen {

// RGB32 has no alpha channel, so these pictures are opaque and the fill shows wherever nothing is
// drawn.
QImage NewImage(int w, int h, QColor fill) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(fill);
  return image;
}

void Antialias(QPainter& p) {
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

QFont ArtFont(int pixelSize, bool bold) {
  QFont f;
  f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  return f;
}

void Inset(QPainter& p, const QRectF& r, QColor body, int radius) {
  p.save();
  Antialias(p);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 150));
  p.drawRoundedRect(r, radius, radius);
  p.setBrush(QColor(255, 255, 255, 22));
  // Each layer leaves a rim of the one beneath. For r from 0 to 10, this light layer covers 1 to
  // 10 and the body 1 to 9, so dark stays at the top left and light at the bottom right.
  p.drawRoundedRect(r.adjusted(1, 1, 0, 0), radius, radius);
  p.setBrush(body);
  p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius, radius);
  p.restore();
}

void Raised(QPainter& p, const QRectF& r, QColor top, QColor bottom, int radius) {
  p.save();
  Antialias(p);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.setPen(QPen(QColor(0, 0, 0, 170), 1));
  p.setBrush(g);
  // The half-unit inset centres the one-unit pen on whole pixels, which keeps the edge crisp under
  // antialiasing.
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  p.setPen(QPen(QColor(255, 255, 255, 28), 1));
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(r.left() + radius, r.top() + 1.5), QPointF(r.right() - radius, r.top() + 1.5));
  p.restore();
}

void Groove(QPainter& p, QPointF a, QPointF b) {
  p.save();
  p.setPen(QColor(8, 8, 8));
  p.drawLine(a, b);
  p.setPen(QColor(255, 255, 255, 20));
  // The highlight goes one unit below a horizontal line, and one to the right of any other.
  const QPointF d = (a.y() == b.y()) ? QPointF(0, 1) : QPointF(1, 0);
  p.drawLine(a + d, b + d);
  p.restore();
}

QColor Plate(QPainter& p, const QRectF& r, Face face, int radius) {
  switch (face) {
    case Face::Normal:
      Raised(p, r, QColor(62, 64, 68), QColor(34, 35, 38), radius);
      return kText3;
    case Face::Hover: {
      Raised(p, r, QColor(72, 70, 68), QColor(40, 38, 36), radius);
      p.save();
      Antialias(p);
      p.setPen(QPen(QColor(236, 88, 0, 200), 1));
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
      p.restore();
      return kOrange;
    }
    case Face::Pressed:
      Raised(p, r, QColor(20, 20, 22), QColor(38, 38, 40), radius);
      p.save();
      Antialias(p);
      p.setPen(QPen(QColor(255, 204, 0, 110), 1));
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
      p.restore();
      return kAmber;
    case Face::Disabled:
      Raised(p, r, QColor(40, 40, 42), QColor(32, 32, 34), radius);
      return QColor(78, 78, 80);
  }
  return kText3;
}

void Text(QPainter& p, const QRectF& r, const QString& text, QColor color, int pixelSize, bool bold, int align) {
  p.save();
  Antialias(p);
  p.setFont(ArtFont(pixelSize, bold));
  p.setPen(color);
  p.drawText(r, align, text);
  p.restore();
}

}  // namespace skingen
