/*
 * Paints the speed gauge: a fixed dial face plus the lit arc and needle for one of a series of
 * speeds. AngleOf turns a speed into an angle and OnCircle turns an angle into a point, and track,
 * ticks, numbers and needle all go through the same constants, so they stay aligned when the scale
 * changes. The face is drawn once and kept, and each GaugeImage call paints on its own copy.
 */
#include "SkinArt.h"
#include "SkinPainter.h"

#include <QRadialGradient>
#include <cmath>

namespace skingen {

namespace {
constexpr double kMaxSpeed = 220.0;
constexpr double kStartDeg = 215.0;  // Qt angles: counter-clockwise from 3 o'clock
constexpr double kSweepDeg = -250.0;
const QPointF kCentre(67.5, 60.0);
constexpr double kRadius = 50.0;

// Speeds outside the scale are held at its ends. 0 gives 215 degrees, 110 gives 90, straight up,
// and 220 gives -35.
double AngleOf(double speed) { return kStartDeg + kSweepDeg * std::clamp(speed, 0.0, kMaxSpeed) / kMaxSpeed; }

QPointF OnCircle(double deg, double r) {
  const double a = deg * M_PI / 180.0;
  // The sine is subtracted because image y grows downwards while the angles run counter-clockwise.
  return {kCentre.x() + r * std::cos(a), kCentre.y() - r * std::sin(a)};
}

QImage DialFace() {
  QImage image = NewImage(135, 112, kPanel1);
  QPainter p(&image);
  Antialias(p);
  QRadialGradient glow(kCentre, 62);
  glow.setColorAt(0, QColor(44, 46, 50));
  glow.setColorAt(0.85, QColor(22, 23, 25));
  glow.setColorAt(1, QColor(25, 25, 25));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(kCentre, 60, 60);
  // Bezel.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(70, 72, 76), 2));
  p.drawEllipse(kCentre, kRadius + 6, kRadius + 6);
  // Dark track of the lit arc.
  const QRectF arcRect(kCentre.x() - kRadius, kCentre.y() - kRadius, 2 * kRadius, 2 * kRadius);
  p.setPen(QPen(QColor(12, 12, 12), 5, Qt::SolidLine, Qt::FlatCap));
  // drawArc counts in sixteenths of a degree and a negative span runs clockwise, so this is 3440
  // with a span of -4000.
  p.drawArc(arcRect, int(kStartDeg * 16), int(kSweepDeg * 16));
  // Red zone from 180.
  p.setPen(QPen(QColor(150, 30, 20), 5, Qt::SolidLine, Qt::FlatCap));
  p.drawArc(arcRect, int(AngleOf(180) * 16), int((AngleOf(220) - AngleOf(180)) * 16));
  // Ticks and numbers.
  for (int v = 0; v <= 220; v += 10) {
    // Every second tick is longer and thicker, and every fourth from 0 also gets a number.
    const bool major = v % 20 == 0;
    const double a = AngleOf(v);
    p.setPen(QPen(v >= 180 ? QColor(230, 70, 40) : (major ? kText3 : kText1), major ? 1.6 : 1.0));
    p.drawLine(OnCircle(a, kRadius - 4), OnCircle(a, kRadius - (major ? 11 : 8)));
    if (v % 40 == 0) {
      const QPointF at = OnCircle(a, kRadius - 19);
      p.setFont(ArtFont(9, true));
      p.setPen(v >= 180 ? QColor(230, 70, 40) : kText3);
      p.drawText(QRectF(at.x() - 12, at.y() - 6, 24, 12), Qt::AlignCenter, QString::number(v));
    }
  }
  return image;
}
}  // namespace

QImage GaugeImage(int index) {
  // Created on the first call, not at program start, because drawing the numbers with Qt fonts
  // needs the application object.
  static const QImage face = DialFace();
  QImage image = face.copy();
  QPainter p(&image);
  Antialias(p);
  // Image i stands for the speeds from (i + 1) x 2.5 up; the first one also for standing still.
  const double speed = index == 0 ? 0.0 : (index + 1) * 2.5;
  const QRectF arcRect(kCentre.x() - kRadius, kCentre.y() - kRadius, 2 * kRadius, 2 * kRadius);
  if (speed > 0) {
    p.setPen(QPen(QColor(255, 170, 0), 5, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(arcRect, int(kStartDeg * 16), int((AngleOf(speed) - kStartDeg) * 16));
    // A wider, translucent pass over the same arc gives it a soft glow.
    p.setPen(QPen(QColor(255, 220, 90, 90), 9, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(arcRect.adjusted(0, 0, 0, 0), int(kStartDeg * 16), int((AngleOf(speed) - kStartDeg) * 16));
  }
  const double a = AngleOf(speed);
  QPainterPath needle;
  // The needle is a thin kite: tip at radius 47, sides 2.6 from the centre and a tail reaching 10
  // behind it.
  needle.moveTo(OnCircle(a, kRadius - 3));
  needle.lineTo(OnCircle(a + 90, 2.6));
  needle.lineTo(OnCircle(a + 180, 10));
  needle.lineTo(OnCircle(a - 90, 2.6));
  needle.closeSubpath();
  p.setPen(QPen(QColor(0, 0, 0, 120), 2));
  p.setBrush(Qt::NoBrush);
  // The shadow, one pixel down and right, has to come before the needle.
  p.drawPath(needle.translated(1, 1));
  p.setPen(Qt::NoPen);
  p.setBrush(kOrange);
  p.drawPath(needle);
  QRadialGradient cap(kCentre - QPointF(1.5, 1.5), 7);
  cap.setColorAt(0, QColor(110, 110, 115));
  cap.setColorAt(1, QColor(30, 30, 32));
  p.setBrush(cap);
  p.setPen(QPen(QColor(10, 10, 10), 1));
  // The cap goes on last to cover the needle's pivot.
  p.drawEllipse(kCentre, 6, 6);
  return image;
}

}  // namespace skingen
