/*
 * Draws one button glyph at a time from filled and stroked vector paths. DrawIcon saves the
 * painter, maps a 16 by 16 grid onto the middle of the caller's box, runs the case for the
 * requested icon and restores the painter. The helpers above it work in that same grid, so their
 * coordinates and pen widths scale with the box, and they rely on DrawIcon to undo the pens and
 * brushes they leave set. Several left and right pairs share one case that mirrors the drawing.
 */
#include "SkinIcons.h"

#include "SkinPainter.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace skingen {

namespace {

QPainterPath Triangle(QPointF a, QPointF b, QPointF c) {
  QPainterPath path(a);
  path.lineTo(b);
  path.lineTo(c);
  path.closeSubpath();
  return path;
}

// Clears the pen first, since the outline pen left by an earlier Stroke would otherwise thicken
// the shape.
void Fill(QPainter& p, const QPainterPath& path, QColor c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(path);
}

// Round caps reach half of w past each open end: the Minimize bar from 3.5 to 12.5 with w 2 covers
// 2.5 to 13.5.
void Stroke(QPainter& p, const QPainterPath& path, QColor c, double w) {
  p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

// The text box is 8 by 8 around the given point and the font size counts in grid units, so the
// digit scales with the icon.
void Digit5(QPainter& p, QPointF at, QColor c) {
  p.save();
  p.setFont(ArtFont(1, true));
  QFont f = ArtFont(7, true);
  p.setFont(f);
  p.setPen(c);
  p.drawText(QRectF(at.x() - 4, at.y() - 4, 8, 8), Qt::AlignCenter, QStringLiteral("5"));
  p.restore();
}

// Angles follow Qt: 0 is at three o'clock and positive spans run counterclockwise.
void Arc(QPainter& p, QPointF centre, double radius, double startDeg, double spanDeg, QColor c, double w) {
  QPainterPath path;
  const QRectF r(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  // Puts the start of the path on the arc itself; without this move, arcTo would first draw a line
  // from the origin.
  path.arcMoveTo(r, startDeg);
  path.arcTo(r, startDeg, spanDeg);
  Stroke(p, path, c, w);
}

// Stays within x 2 to 9, which leaves the right side free for the sound arcs or the mute cross.
void Speaker(QPainter& p, QColor c) {
  QPainterPath body;
  body.moveTo(2, 6);
  body.lineTo(5, 6);
  body.lineTo(9, 2.5);
  body.lineTo(9, 13.5);
  body.lineTo(5, 10);
  body.lineTo(2, 10);
  body.closeSubpath();
  Fill(p, body, c);
}

void Padlock(QPainter& p, QColor c, bool open) {
  QPainterPath shackle;
  shackle.moveTo(5, 8);
  shackle.lineTo(5, 5);
  // The arc has centre (8, 5) and radius 3 and runs clockwise over the top from (5, 5) to (11, 5).
  // A closed lock then gets its right leg down to y 8, below the body's top edge at 7.5, so the
  // body covers the end.
  shackle.arcTo(QRectF(5, 2, 6, 6), 180, -180);
  if (!open) shackle.lineTo(11, 8);
  p.save();
  // Shifts the shackle alone: its left leg now ends at (8, 6.5), above the body. The restore has
  // to come before the body is built and filled, or the body would move too.
  if (open) p.translate(3, -1.5);
  Stroke(p, shackle, c, 1.6);
  p.restore();
  QPainterPath body;
  body.addRoundedRect(QRectF(3.5, 7.5, 9, 7), 1.2, 1.2);
  Fill(p, body, c);
  // The keyhole is painted dark over the body, not cut out, so the background does not show
  // through it.
  QPainterPath hole;
  hole.addEllipse(QPointF(8, 10.5), 1.1, 1.1);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  Fill(p, hole, QColor(30, 30, 30));
}

}  // namespace

// Every case leaves by break, not return, so that the final restore matches the save here. A value
// without a case draws nothing.
void DrawIcon(QPainter& p, Icon icon, const QRectF& box, QColor c) {
  p.save();
  Antialias(p);
  // The shorter side sets the scale, which keeps the glyph undistorted in an oblong box. A box of
  // 32 by 20 at the origin gives s 1.25 and an offset of (6, 0), so the grid covers x 6 to 26 and
  // y 0 to 20.
  const double s = std::min(box.width(), box.height()) / 16.0;
  p.translate(box.center().x() - 8 * s, box.center().y() - 8 * s);
  p.scale(s, s);
  switch (icon) {
    case Icon::Folder: {
      QPainterPath back;
      back.moveTo(1.5, 3);
      back.lineTo(6, 3);
      back.lineTo(7.5, 4.5);
      back.lineTo(14.5, 4.5);
      back.lineTo(14.5, 13);
      back.lineTo(1.5, 13);
      back.closeSubpath();
      // The darker back goes first because the front flap overlaps it from y 6.5 down.
      Fill(p, back, c.darker(150));
      QPainterPath front;
      front.moveTo(1.5, 13);
      front.lineTo(3.5, 6.5);
      front.lineTo(15.5, 6.5);
      front.lineTo(14.5, 13);
      front.closeSubpath();
      Fill(p, front, c);
      break;
    }
    case Icon::Map: {
      QPainterPath pin;
      pin.moveTo(8, 15);
      // The outline climbs the left side from the tip, goes clockwise round a head of radius 5
      // about (8, 6) and returns down the right side. The hole is subtracted, so whatever lies
      // under the icon shows through.
      pin.cubicTo(4, 10, 3, 8, 3, 6);
      pin.arcTo(QRectF(3, 1, 10, 10), 180, -180);
      pin.cubicTo(13, 8, 12, 10, 8, 15);
      QPainterPath hole;
      hole.addEllipse(QPointF(8, 6), 2, 2);
      Fill(p, pin.subtracted(hole), c);
      break;
    }
    case Icon::Camera: {
      QPainterPath body;
      body.addRoundedRect(QRectF(1, 4.5, 14, 9.5), 2, 2);
      body.addRect(QRectF(5, 2.5, 6, 3));
      QPainterPath lens;
      lens.addEllipse(QPointF(8, 9.2), 3.3, 3.3);
      Fill(p, body.subtracted(lens), c);
      QPainterPath inner;
      inner.addEllipse(QPointF(8, 9.2), 1.8, 1.8);
      Fill(p, inner, c);
      break;
    }
    case Icon::Print: {
      QPainterPath paper;
      paper.addRect(QRectF(4, 1.5, 8, 4));
      Fill(p, paper, c);
      QPainterPath body;
      body.addRoundedRect(QRectF(1, 5.5, 14, 6.5), 1.5, 1.5);
      QPainterPath slot;
      slot.addRect(QRectF(4, 9.5, 8, 2.5));
      Fill(p, body.subtracted(slot), c.darker(130));
      QPainterPath out;
      // The sheet fills the slot from y 9.5 and hangs out to y 15, three units below the printer
      // body.
      out.addRect(QRectF(4, 9.5, 8, 5.5));
      Fill(p, out, c);
      QPainterPath lines;
      lines.moveTo(5.5, 11.5);
      lines.lineTo(10.5, 11.5);
      lines.moveTo(5.5, 13.3);
      lines.lineTo(9, 13.3);
      Stroke(p, lines, QColor(40, 40, 40), 0.8);
      break;
    }
    case Icon::FullScreen: {
      QPainterPath corners;
      corners.moveTo(1.5, 6);
      corners.lineTo(1.5, 2);
      corners.lineTo(5.5, 2);
      corners.moveTo(10.5, 2);
      corners.lineTo(14.5, 2);
      corners.lineTo(14.5, 6);
      corners.moveTo(14.5, 10);
      corners.lineTo(14.5, 14);
      corners.lineTo(10.5, 14);
      corners.moveTo(5.5, 14);
      corners.lineTo(1.5, 14);
      corners.lineTo(1.5, 10);
      Stroke(p, corners, c, 1.8);
      QPainterPath screen;
      screen.addRect(QRectF(4.5, 5, 7, 6));
      Fill(p, screen, c.darker(140));
      break;
    }
    case Icon::Gear: {
      QPainterPath gear;
      for (int i = 0; i < 8; ++i) {
        QPainterPath tooth;
        tooth.addRoundedRect(QRectF(6.6, 0.5, 2.8, 4), 0.6, 0.6);
        // The last translate acts first on the tooth: its centre of rotation moves to the origin,
        // it turns, then it moves back. The tooth is modelled at twelve o'clock, so i = 2 turns it
        // 90 degrees to three o'clock.
        QTransform t;
        t.translate(8, 8);
        t.rotate(45.0 * i);
        t.translate(-8, -8);
        gear.addPath(t.map(tooth));
      }
      gear.addEllipse(QPointF(8, 8), 5.5, 5.5);
      gear = gear.simplified();
      QPainterPath hole;
      hole.addEllipse(QPointF(8, 8), 2.3, 2.3);
      Fill(p, gear.subtracted(hole), c);
      break;
    }
    case Icon::Info: {
      QPainterPath ring;
      ring.addEllipse(QPointF(8, 8), 6.8, 6.8);
      Stroke(p, ring, c, 1.5);
      QPainterPath i;
      i.addEllipse(QPointF(8, 4.8), 1.1, 1.1);
      i.addRoundedRect(QRectF(7, 7, 2, 5.5), 0.5, 0.5);
      Fill(p, i, c);
      break;
    }
    case Icon::Minimize: {
      QPainterPath bar;
      bar.moveTo(3.5, 11.5);
      bar.lineTo(12.5, 11.5);
      Stroke(p, bar, c, 2);
      break;
    }
    case Icon::Close: {
      QPainterPath x;
      x.moveTo(4, 4);
      x.lineTo(12, 12);
      x.moveTo(12, 4);
      x.lineTo(4, 12);
      Stroke(p, x, c, 2);
      break;
    }
    case Icon::PrevFile:
    case Icon::NextFile: {
      p.save();
      // Mirrors the previous-file drawing by mapping x to 16 - x; the bar at 2 to 4 lands at 12 to
      // 14.
      if (icon == Icon::NextFile) {
        p.translate(16, 0);
        p.scale(-1, 1);
      }
      QPainterPath path;
      path.addRect(QRectF(2, 3, 2, 10));
      path.addPath(Triangle({9, 3}, {9, 13}, {4, 8}));
      path.addPath(Triangle({14.5, 3}, {14.5, 13}, {9.5, 8}));
      Fill(p, path, c);
      p.restore();
      break;
    }
    case Icon::PrevMark:
    case Icon::NextMark: {
      p.save();
      if (icon == Icon::NextMark) {
        p.translate(16, 0);
        p.scale(-1, 1);
      }
      Fill(p, Triangle({6, 3.5}, {6, 12.5}, {1, 8}), c);
      p.restore();
      // The flag is drawn after the restore and is moved, not mirrored, so it flies to the right
      // in both icons. It spans x 8 to 14.5 beside the left arrow and 2.5 to 9 beside the right
      // one.
      const double x0 = icon == Icon::NextMark ? 2.5 : 8;
      QPainterPath flag;
      flag.addRect(QRectF(x0, 2, 1.3, 12));
      flag.moveTo(x0 + 1.3, 2);
      flag.lineTo(x0 + 6.5, 4.3);
      flag.lineTo(x0 + 1.3, 6.6);
      flag.closeSubpath();
      Fill(p, flag, c);
      break;
    }
    case Icon::Back5:
    case Icon::Fwd5: {
      p.save();
      if (icon == Icon::Fwd5) {
        p.translate(16, 0);
        p.scale(-1, 1);
      }
      // The ring runs from 100 degrees counterclockwise to 360, leaving a gap at the upper right.
      // The arrowhead sits over its starting end, near (7, 2.8).
      Arc(p, {8, 8.5}, 5.8, 100, 260, c, 1.5);
      Fill(p, Triangle({4.2, 0.6}, {8.2, 2.7}, {4.6, 5.2}), c);
      p.restore();
      // Drawn only after the mirroring is undone, or the digit would read backwards in Fwd5.
      Digit5(p, {8, 8.8}, c);
      break;
    }
    case Icon::Play:
      Fill(p, Triangle({4, 2}, {4, 14}, {14, 8}), c);
      break;
    case Icon::Pause: {
      QPainterPath bars;
      bars.addRoundedRect(QRectF(3.5, 2.5, 3.2, 11), 0.6, 0.6);
      bars.addRoundedRect(QRectF(9.3, 2.5, 3.2, 11), 0.6, 0.6);
      Fill(p, bars, c);
      break;
    }
    case Icon::Sound:
      Speaker(p, c);
      // Both arcs share a centre and are symmetric about the horizontal axis, as -45 plus a span
      // of 90 ends at 45.
      Arc(p, {8.5, 8}, 3, -45, 90, c, 1.3);
      Arc(p, {8.5, 8}, 5.6, -50, 100, c, 1.3);
      break;
    case Icon::Mute: {
      Speaker(p, c);
      QPainterPath x;
      x.moveTo(11, 5.5);
      x.lineTo(15, 10.5);
      x.moveTo(15, 5.5);
      x.lineTo(11, 10.5);
      // The cross keeps its own red whatever colour the caller passes.
      Stroke(p, x, QColor(214, 48, 30), 1.5);
      break;
    }
    case Icon::Memo: {
      QPainterPath sheet;
      sheet.addRoundedRect(QRectF(2, 1.5, 10, 13), 1, 1);
      Stroke(p, sheet, c, 1.2);
      QPainterPath lines;
      for (double y : {5.0, 7.5, 10.0}) {
        lines.moveTo(4, y);
        lines.lineTo(8.5, y);
      }
      Stroke(p, lines, c, 1);
      QPainterPath pen;
      pen.moveTo(9, 13.5);
      pen.lineTo(9.5, 11);
      pen.lineTo(14.5, 6);
      pen.lineTo(16, 7.5);
      pen.lineTo(11, 12.5);
      pen.closeSubpath();
      Fill(p, pen, c);
      break;
    }
    case Icon::SortAsc:
    case Icon::SortDesc: {
      QPainterPath bars;
      for (int i = 0; i < 3; ++i) {
        // The bars run 3, 5.5, 8 from top to bottom for ascending and 8, 5.5, 3 for descending;
        // the arrow points down and up to match.
        const double w = icon == Icon::SortAsc ? 3 + 2.5 * i : 8 - 2.5 * i;
        bars.addRect(QRectF(1.5, 3 + 4 * i, w, 2));
      }
      Fill(p, bars, c);
      QPainterPath arrow;
      arrow.moveTo(12, 2.5);
      arrow.lineTo(12, 13.5);
      Stroke(p, arrow, c, 1.5);
      if (icon == Icon::SortAsc)
        Fill(p, Triangle({9, 11}, {15, 11}, {12, 15}), c);
      else
        Fill(p, Triangle({9, 5}, {15, 5}, {12, 1}), c);
      break;
    }
    case Icon::Slower:
      // The leading triangle takes the full colour and the trailing one a darker shade, so here
      // the left one is bright and in Faster the right one.
      Fill(p, Triangle({8, 3}, {8, 13}, {2, 8}), c);
      Fill(p, Triangle({14, 3}, {14, 13}, {8, 8}), c.darker(140));
      break;
    case Icon::Faster:
      Fill(p, Triangle({2, 3}, {2, 13}, {8, 8}), c.darker(140));
      Fill(p, Triangle({8, 3}, {8, 13}, {14, 8}), c);
      break;
    case Icon::Lock:
      Padlock(p, c, false);
      break;
    case Icon::Unlock:
      Padlock(p, c, true);
      break;
    case Icon::Zoom: {
      QPainterPath back;
      back.addRect(QRectF(5.5, 2.5, 8, 7));
      Stroke(p, back, c, 1.3);
      QPainterPath front;
      front.addRect(QRectF(2.5, 6.5, 8, 7));
      // Filled after the back frame is stroked, to hide the corner of it that lies behind the
      // front window.
      Fill(p, front, c);
      break;
    }
    case Icon::Expand: {
      QPainterPath r;
      r.addRect(QRectF(3, 3.5, 10, 9));
      Stroke(p, r, c, 1.5);
      QPainterPath bar;
      bar.addRect(QRectF(3, 3.5, 10, 2.5));
      Fill(p, bar, c);
      break;
    }
    case Icon::Warning: {
      QPainterPath tri;
      tri.moveTo(8, 1);
      tri.lineTo(15.5, 14.5);
      tri.lineTo(0.5, 14.5);
      tri.closeSubpath();
      QPainterPath mark;
      mark.addRoundedRect(QRectF(7.1, 5, 1.8, 5.5), 0.6, 0.6);
      mark.addEllipse(QPointF(8, 12.3), 1.05, 1.05);
      Fill(p, tri.subtracted(mark), c);
      break;
    }
    case Icon::Question: {
      QPainterPath disc;
      disc.addEllipse(QPointF(8, 8), 7.3, 7.3);
      QPainterPath q;
      q.moveTo(5.6, 6);
      // Sweeps 230 degrees clockwise from the left of the hook, over the top, to its lower right;
      // the line then leads to the stem's end at (8, 9.8).
      q.arcTo(QRectF(5.6, 3.4, 4.8, 4.8), 180, -230);
      q.lineTo(8, 9.8);
      // Subtraction works on areas, so the open curve is first turned into the outline of a stroke
      // 1.8 wide. Its round cap ends at y 10.7, just above the dot's top at 11.1.
      QPainterPathStroker stroker;
      stroker.setWidth(1.8);
      stroker.setCapStyle(Qt::RoundCap);
      QPainterPath qs = stroker.createStroke(q);
      qs.addEllipse(QPointF(8, 12.2), 1.1, 1.1);
      Fill(p, disc.subtracted(qs.simplified()), c);
      break;
    }
    case Icon::Loading: {
      // A memory card with a progress ring.
      QPainterPath card;
      card.moveTo(3, 1.5);
      card.lineTo(10, 1.5);
      card.lineTo(13, 4.5);
      card.lineTo(13, 14.5);
      card.lineTo(3, 14.5);
      card.closeSubpath();
      QPainterPath contacts;
      // The contacts start at x 4.5, 6.3, 8.1 and 9.9; the last ends at 10.9, just inside the
      // card's cut corner.
      for (int i = 0; i < 4; ++i) contacts.addRect(QRectF(4.5 + 1.8 * i, 2.5, 1, 3));
      Fill(p, card.subtracted(contacts), c);
      // Three quarters of a turn clockwise from the top, in a fixed dark colour because it lies on
      // the card, which has the colour c.
      Arc(p, {8, 10}, 2.6, 90, -270, QColor(30, 30, 30), 1.3);
      break;
    }
    case Icon::Bookmark: {
      QPainterPath flag;
      flag.addRect(QRectF(4, 1.5, 1.5, 13));
      flag.moveTo(5.5, 1.5);
      flag.lineTo(13, 4.5);
      flag.lineTo(5.5, 7.5);
      flag.closeSubpath();
      Fill(p, flag, c);
      break;
    }
  }
  p.restore();
}

}  // namespace skingen
