/*
 * Paints window backgrounds into images: a brushed gradient first, then title bar, recessed wells
 * and fixed lettering, and a frame on top. WindowBackground takes its size from the caller and
 * also serves as the base that the dialog pictures draw on, while MainBackground lays out one 1024
 * x 600 window with fixed coordinates. Later drawing covers earlier drawing, so the order of the
 * calls is part of the layout. Some colours recur in the catalogue's pictures, such as the graph
 * strip colour behind the markers, and have to change in both places.
 */
#include "SkinArt.h"
#include "SkinIcons.h"
#include "SkinPainter.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

namespace skingen {

namespace {

void Brushed(QPainter& p, const QRect& r) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, QColor(38, 39, 42));
  g.setColorAt(1, QColor(22, 22, 24));
  p.fillRect(r, g);
  // Fine horizontal grain.
  for (int y = r.top(); y <= r.bottom(); y += 2) {
    // Counting from y = 0, the alpha runs through 2, 6, 5, 4, 3 and then repeats, so the grain
    // varies without a random source and two runs give the same picture.
    p.setPen(QColor(255, 255, 255, (y * 7) % 5 + 2));
    p.drawLine(r.left(), y, r.right(), y);
  }
}

void Frame(QPainter& p, const QRect& r) {
  p.setPen(QColor(0, 0, 0));
  // A one-pixel pen makes drawRect cover one pixel more than the given width and height, so both
  // are cut by one to keep the black edge inside r.
  p.drawRect(r.adjusted(0, 0, -1, -1));
  p.setPen(QColor(80, 82, 86));
  p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
  p.setPen(QColor(60, 60, 62));
  p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
}

void Label(QPainter& p, const QRect& r, const QString& text) {
  Text(p, r, text, QColor(110, 110, 112), 9, true, Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace

// A titleHeight of 0 leaves out the title bar and a null content rectangle leaves out the well.
// The frame comes last so that neither can cover it.
QImage WindowBackground(int w, int h, int titleHeight, const QRect& content) {
  QImage image = NewImage(w, h, kPanel1);
  QPainter p(&image);
  Brushed(p, QRect(0, 0, w, h));
  if (titleHeight > 0) {
    QLinearGradient g(0, 0, 0, titleHeight);
    g.setColorAt(0, QColor(58, 60, 64));
    g.setColorAt(1, QColor(34, 35, 38));
    p.fillRect(QRect(0, 0, w, titleHeight), g);
    p.fillRect(QRect(0, titleHeight - 1, w, 1), QColor(236, 88, 0, 160));
  }
  // The well is two pixels larger than content on each side: content at 3, 3 with 294 x 144 gives
  // a well from 1, 1 to 299, 149.
  if (!content.isNull()) Inset(p, QRectF(content).adjusted(-2, -2, 2, 2), kPanel1, 3);
  Frame(p, QRect(0, 0, w, h));
  return image;
}

QImage MainBackground() {
  QImage image = NewImage(1024, 600, kPanel1);
  QPainter p(&image);
  Brushed(p, QRect(0, 0, 1024, 600));

  // Title bar with the logo area, the camera caption plate and the tool buttons.
  QLinearGradient bar(0, 0, 0, 37);
  bar.setColorAt(0, QColor(60, 62, 66));
  bar.setColorAt(1, QColor(30, 31, 34));
  p.fillRect(QRect(0, 0, 1024, 37), bar);
  p.fillRect(QRect(0, 36, 1024, 1), QColor(236, 88, 0, 170));
  Inset(p, QRectF(80, 5, 210, 27), QColor(20, 20, 22), 4);
  Text(p, QRectF(86, 25, 200, 8), QStringLiteral("TWO CHANNEL DASH CAMERA VIEWER"), QColor(96, 96, 98), 7, false,
       Qt::AlignLeft | Qt::AlignVCenter);
  Inset(p, QRectF(560, 3, 403, 31), QColor(20, 20, 22), 5);
  // A tab hanging from the title bar behind the camera caption.
  Inset(p, QRectF(294, 14, 236, 27), QColor(16, 16, 18), 4);
  Inset(p, QRectF(958, 7, 56, 22), QColor(20, 20, 22), 4);
  // A small status lamp left of the logo.
  QRadialGradient lamp(QPointF(22, 18), 8);
  // The glow fades to alpha 0 at radius 8, the radius of the ellipse it fills, so it has no hard
  // rim.
  lamp.setColorAt(0, QColor(255, 140, 40));
  lamp.setColorAt(1, QColor(120, 40, 0, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(lamp);
  Antialias(p);
  p.drawEllipse(QPointF(22, 18), 8, 8);
  p.setBrush(QColor(255, 170, 60));
  p.drawEllipse(QPointF(22, 18), 3, 3);
  Text(p, QRectF(36, 10, 48, 16), QStringLiteral("REC"), QColor(140, 140, 142), 10, true,
       Qt::AlignLeft | Qt::AlignVCenter);

  // Video area: a deep recessed screen with a faint camera mark in the middle.
  Inset(p, QRectF(7, 39, 806, 456), QColor(8, 8, 9), 4);
  // The screen is 800 x 450 and sits three pixels inside its well on each side.
  p.fillRect(QRect(10, 42, 800, 450), QColor(10, 10, 11));
  DrawIcon(p, Icon::Camera, QRectF(370, 220, 80, 80), QColor(28, 28, 30));
  Text(p, QRectF(10, 300, 800, 30), QStringLiteral("NO VIDEO"), QColor(40, 40, 42), 16, true);
  for (int x = 10; x < 810; x += 100) p.fillRect(QRect(x, 42, 1, 450), QColor(255, 255, 255, 4));

  // Speed buttons and seek bar well.
  Inset(p, QRectF(7, 493, 806, 22), QColor(16, 16, 18), 3);
  // Graph strip with its two labels.
  Inset(p, QRectF(5, 518, 808, 49), QColor(14, 15, 16), 3);
  p.fillRect(QRect(8, 524, 51, 18), kPanel5);
  p.fillRect(QRect(8, 544, 51, 18), kPanel5);
  p.fillRect(QRect(90, 521, 720, 43), QColor(12, 13, 14));
  for (int y = 531; y < 564; y += 10) p.fillRect(QRect(90, y, 720, 1), QColor(255, 255, 255, 10));

  // Transport bar: buttons, play time, title, brightness and volume.
  Inset(p, QRectF(7, 569, 806, 27), QColor(24, 24, 26), 4);
  Inset(p, QRectF(199, 570, 96, 23), kPanel4, 3);
  p.fillRect(QRect(202, 571, 90, 20), kPanel4);
  Inset(p, QRectF(292, 570, 255, 23), kPanel4, 3);
  p.fillRect(QRect(294, 571, 250, 20), kPanel4);
  DrawIcon(p, Icon::Gear, QRectF(560, 575, 15, 15), QColor(90, 90, 92));
  // Brightness: a small sun.
  p.setPen(QPen(QColor(110, 110, 112), 1.2));
  p.setBrush(Qt::NoBrush);
  p.fillRect(QRect(555, 572, 24, 22), QColor(24, 24, 26));
  p.drawEllipse(QPointF(567, 582), 3.2, 3.2);
  // Eight rays, 45 degrees apart, run from radius 5 to radius 7 around the centre; i = 2 goes from
  // 567, 587 to 567, 589.
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    p.drawLine(QPointF(567 + 5 * std::cos(a), 582 + 5 * std::sin(a)),
               QPointF(567 + 7 * std::cos(a), 582 + 7 * std::sin(a)));
  }

  // Right column: filters, list, memo, gauge and trip values.
  Raised(p, QRectF(816, 38, 204, 559), QColor(40, 41, 44), QColor(28, 28, 30), 4);
  Inset(p, QRectF(818, 39, 200, 26), QColor(22, 22, 24), 3);
  Inset(p, QRectF(817, 71, 202, 238), QColor(0, 0, 0), 2);
  // Eleven rows of 20 pixels fill 73 to 292. Their black and kPanel4 alternation is the one
  // ListStrip paints behind its icons.
  for (int i = 0; i < 11; ++i) p.fillRect(QRect(819, 73 + 20 * i, 198, 20), i % 2 ? kPanel4 : QColor(0, 0, 0));
  p.fillRect(QRect(834, 315, 156, 26), kPanel3);
  Groove(p, QPointF(820, 312), QPointF(1015, 312));
  DrawIcon(p, Icon::Memo, QRectF(820, 320, 14, 14), QColor(100, 100, 102));
  Inset(p, QRectF(822, 341, 192, 51), kPanel1, 2);
  Groove(p, QPointF(820, 397), QPointF(1015, 397));
  Inset(p, QRectF(821, 401, 195, 141), kPanel1, 4);
  Label(p, QRect(826, 403, 120, 14), QStringLiteral("SPEED"));
  const QImage dial = GaugeImage(0);
  p.drawImage(QPoint(851, 418), dial);
  // Has to follow the dial, which reaches down to row 529, because this plate covers its last four
  // rows.
  p.fillRect(QRect(887, 526, 63, 15), kPanel1);
  Groove(p, QPointF(820, 545), QPointF(1015, 545));
  p.fillRect(QRect(826, 548, 187, 41), kPanel1);
  p.fillRect(QRect(826, 568, 187, 1), QColor(40, 40, 42));
  p.fillRect(QRect(920, 552, 1, 33), QColor(40, 40, 42));

  // Outer frame.
  p.setPen(QColor(0, 0, 0));
  p.setBrush(Qt::NoBrush);
  // Smoothing was switched on for the lamp; without it the one-pixel outer lines stay sharp.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.drawRect(0, 0, 1023, 599);
  p.setPen(QColor(90, 90, 94));
  p.drawLine(1, 1, 1022, 1);
  return image;
}

}  // namespace skingen
