#include "SkinArt.h"
#include "SkinIcons.h"
#include "SkinPainter.h"

#include <QPainterPath>

namespace skingen {

namespace {

// Loops that leave out the disabled face read this from index 1, which is why they use kFaces[i +
// 1].
constexpr Face kFaces[] = {Face::Disabled, Face::Normal, Face::Pressed, Face::Hover};

// Plate paints the button body and returns the colour the icon is drawn in, so the icon follows
// the face. The icon is centred, for example at 18, 4.5 for size 16 on a 52 x 25 button.
QImage IconButton(int w, int h, Face face, Icon icon, int iconSize) {
  QImage image = NewImage(w, h, QColor(20, 20, 22));
  QPainter p(&image);
  const QColor c = Plate(p, QRectF(0, 0, w, h), face, h > 20 ? 4 : 3);
  // A pressed icon moves one pixel right and down, which makes the button look pushed in.
  const double shift = face == Face::Pressed ? 1 : 0;
  DrawIcon(p, icon, QRectF((w - iconSize) / 2.0 + shift, (h - iconSize) / 2.0 + shift, iconSize, iconSize), c);
  return image;
}

// Four faces at consecutive ids: disabled, normal, pressed, hover (the layout tables' order).
void AddSet(std::vector<SkinPicture>& out, int firstId, int w, int h, Icon icon, int iconSize,
            bool withDisabled = true) {
  // Without the disabled face the loop starts at 1 and the id firstId itself gets no picture.
  for (int i = withDisabled ? 0 : 1; i < 4; ++i) {
    const Face face = kFaces[i];
    // Captures by value, because the function is called after this loop and its variables are
    // gone.
    out.push_back({firstId + i, [=] { return IconButton(w, h, face, icon, iconSize); }});
  }
}

// Three faces normal, pressed, hover starting at firstId.
void AddTriple(std::vector<SkinPicture>& out, int firstId, int w, int h, Icon icon, int iconSize) {
  // AddSet skips its first id here, so passing one less makes the normal face land on firstId:
  // 2271 gives 2271, 2272 and 2273.
  AddSet(out, firstId - 1, w, h, icon, iconSize, false);
}

// A button body without an icon; the colour returned by Plate is not needed.
QImage PlainPlate(int w, int h, Face face) {
  QImage image = NewImage(w, h, QColor(20, 20, 22));
  QPainter p(&image);
  Plate(p, QRectF(0, 0, w, h), face, 3);
  return image;
}

// Draws a filter button with a lamp in the colour of its kind. Shown gives a glowing lamp, hidden
// a dark one with a stroke through it, so the two states differ in shape as well as in colour.
QImage KindButton(Face face, bool shown, QColor kind) {
  QImage image = NewImage(54, 23, QColor(22, 22, 24));
  QPainter p(&image);
  Plate(p, QRectF(0, 0, 54, 23), face, 4);
  Antialias(p);
  const QPointF led(13, 11.5);
  if (shown) {
    // The glow is painted before the lamp and fades out at radius 7; the lamp of radius 3.6 then
    // covers its middle.
    QRadialGradient glow(led, 7);
    QColor g = kind;
    g.setAlpha(140);
    glow.setColorAt(0, g);
    glow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(led, 7, 7);
    // Only the brush is set here, and the ellipse after the branches uses it. The pen is still
    // off, so a lit lamp has no outline.
    p.setBrush(face == Face::Hover ? kind.lighter(130) : kind);
  } else {
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.setBrush(QColor(52, 52, 54));
  }
  p.drawEllipse(led, 3.6, 3.6);
  if (!shown) {
    p.setPen(QPen(QColor(90, 90, 92), 1.2));
    // The stroke is centred on the lamp: the middle of 10, 14.5 and 16, 8.5 is 13, 11.5.
    p.drawLine(QPointF(10, 14.5), QPointF(16, 8.5));
  }
  return image;
}

// The camera icon is centred by height, at y = 5 on a plate 22 high and y = 3 on one 18 high. The
// rest of the plate stays empty.
QImage CaptionPlate(int w, int h) {
  QImage image = NewImage(w, h, QColor(22, 22, 24));
  QPainter p(&image);
  Inset(p, QRectF(0, 0, w, h), QColor(16, 16, 18), 3);
  DrawIcon(p, Icon::Camera, QRectF(5, (h - 12) / 2.0, 12, 12), QColor(110, 110, 112));
  return image;
}

// Only a faint blue underline on the panel colour, 210 pixels wide with 20 pixels free at either
// end.
QImage LinkPlate() {
  QImage image = NewImage(250, 20, kPanel1);
  QPainter p(&image);
  p.fillRect(QRect(20, 18, 210, 1), QColor(60, 90, 190, 90));
  return image;
}

// Paints a diamond on a stem. A set marker is solid and an unset one has a hole; lit picks the
// brighter colour of either. The base colour equals the graph strip in MainBackground, so the
// corners around the diamond blend in.
QImage MarkerImage(bool set, bool lit) {
  QImage image = NewImage(13, 44, QColor(12, 13, 14));
  QPainter p(&image);
  Antialias(p);
  const QColor stem = set ? (lit ? QColor(255, 230, 120) : kAmber) : (lit ? kOrange : QColor(92, 92, 96));
  p.fillRect(QRectF(5.5, 10, 2, 34), stem);
  QPainterPath head;
  head.moveTo(6.5, 0.5);
  head.lineTo(12.5, 5.5);
  head.lineTo(6.5, 11);
  head.lineTo(0.5, 5.5);
  head.closeSubpath();
  p.setPen(QPen(QColor(0, 0, 0), 1));
  p.setBrush(stem);
  p.drawPath(head);
  if (!set) {
    // The hole is a disc in the base colour painted over the head, so it has to change together
    // with the colour given to NewImage.
    p.setBrush(QColor(12, 13, 14));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(6.5, 5.7), 2, 2);
  }
  return image;
}

// The marker's silhouette in black on white. Head and stem are slightly larger than in MarkerImage
// so that the outline and its softened edge fall within the black. Smoothing stays off here, which
// keeps the mask to two values without grey edges.
QImage MarkerMask() {
  QImage image = NewImage(13, 44, Qt::white);
  QPainter p(&image);
  p.fillRect(QRect(5, 9, 4, 35), Qt::black);
  QPainterPath head;
  head.moveTo(6.5, 0);
  head.lineTo(13, 5.5);
  head.lineTo(6.5, 11.5);
  head.lineTo(0, 5.5);
  head.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawPath(head);
  return image;
}

// The 46-pixel square well leaves five pixels free on the left and right, and the 34-pixel icon
// sits six pixels inside it.
QImage BigIcon(Icon icon, QColor color) {
  QImage image = NewImage(56, 46, kPanel1);
  QPainter p(&image);
  Inset(p, QRectF(5, 0, 46, 46), QColor(30, 31, 33), 8);
  DrawIcon(p, icon, QRectF(11, 6, 34, 34), color);
  return image;
}

// Paints eight 16 x 20 variants of one list icon side by side. The kind must be 0, 1 or 2, as it
// indexes the colour array without a check.
QImage ListStrip(int kind) {
  const QColor kindColor[] = {kGreen, kRed, kBlue};
  QImage image = NewImage(128, 20, Qt::black);
  QPainter p(&image);
  Antialias(p);
  for (int i = 0; i < 8; ++i) {
    // The cell number is a set of bits: 1 picks the alternate row background, 2 the full icon
    // colour and 4 the grey background, which overrides bit 1. Cell 3 is thus a full-colour icon
    // on kPanel4, and cell 5 a darkened, then lightened icon on grey.
    const QColor bg = (i & 4) ? QColor(112, 112, 112) : ((i & 1) ? kPanel4 : QColor(0, 0, 0));
    const QRectF cell(16 * i, 0, 16, 20);
    p.fillRect(cell, bg);
    QColor c = kindColor[kind];
    if (!(i & 2)) c = c.darker(135);
    if (i & 4) c = c.lighter(125);
    const QPointF m = cell.center();
    p.setPen(QPen(QColor(0, 0, 0, 160), 1));
    p.setBrush(c);
    if (kind == 0) {
      // Kind 0 is a rounded body with a dark lens in the middle.
      p.drawRoundedRect(QRectF(m.x() - 5.5, m.y() - 4.5, 11, 9), 2, 2);
      p.setBrush(QColor(0, 0, 0, 140));
      p.setPen(Qt::NoPen);
      p.drawEllipse(m, 2.3, 2.3);
    } else if (kind == 1) {
      // Kind 1 is a lightning bolt whose points mirror each other through the cell centre, so it
      // looks centred without an offset.
      QPainterPath bolt;
      bolt.moveTo(m.x() + 1.5, m.y() - 7);
      bolt.lineTo(m.x() - 4, m.y() + 1);
      bolt.lineTo(m.x() - 0.5, m.y() + 1);
      bolt.lineTo(m.x() - 1.5, m.y() + 7);
      bolt.lineTo(m.x() + 4, m.y() - 1);
      bolt.lineTo(m.x() + 0.5, m.y() - 1);
      bolt.closeSubpath();
      p.drawPath(bolt);
    } else {
      p.drawRoundedRect(QRectF(m.x() - 5.5, m.y() - 5.5, 11, 11), 2, 2);
      p.setPen(QColor(255, 255, 255, 230));
      p.setFont(ArtFont(9, true));
      p.drawText(QRectF(m.x() - 5.5, m.y() - 5.5, 11, 11), Qt::AlignCenter, QStringLiteral("P"));
    }
  }
  return image;
}

// Paints a sheet of 9 x 3 cells, each 13 pixels square. Columns 0 to 3 hold the vertical bar's
// parts, 4 to 7 the same parts for the horizontal bar and column 8 a plain cell. The rows repeat
// them in three colour states.
QImage ScrollSkin() {
  QImage image = NewImage(117, 39, kPanel1);
  QPainter p(&image);
  Antialias(p);
  for (int row = 0; row < 3; ++row) {
    const QColor glyph = row == 0 ? kText2 : row == 1 ? kOrange : kAmber;
    const QColor thumb = row == 0 ? QColor(78, 78, 82) : row == 1 ? QColor(100, 96, 92) : QColor(120, 100, 50);
    for (int col = 0; col < 9; ++col) {
      const QRectF cell(13 * col, 13 * row, 13, 13);
      const bool vertical = col < 4;
      // The parts are 0 for the arrow up or left, 1 for the arrow down or right, 2 for the thumb
      // and 3 for the track. Column 5 gives 5 % 4 = 1 and is not vertical, so it is the right
      // arrow.
      const int kind = col < 8 ? col % 4 : 8;
      p.fillRect(cell, QColor(18, 18, 20));
      if (kind == 0 || kind == 1) {
        p.fillRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), row == 2 ? QColor(30, 30, 32) : QColor(40, 40, 44));
        QPainterPath arrow;
        const QPointF m = cell.center();
        // The sign turns the arrow around: with -1 the tip lies 2.5 pixels above or left of the
        // centre, with 1 below or right of it.
        const double d = kind == 0 ? -1 : 1;
        if (vertical) {
          arrow.moveTo(m.x() - 3.5, m.y() - 1.5 * d);
          arrow.lineTo(m.x() + 3.5, m.y() - 1.5 * d);
          arrow.lineTo(m.x(), m.y() + 2.5 * d);
        } else {
          arrow.moveTo(m.x() - 1.5 * d, m.y() - 3.5);
          arrow.lineTo(m.x() - 1.5 * d, m.y() + 3.5);
          arrow.lineTo(m.x() + 2.5 * d, m.y());
        }
        arrow.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(glyph);
        p.drawPath(arrow);
      } else if (kind == 2) {
        p.setPen(QPen(QColor(0, 0, 0), 1));
        p.setBrush(thumb);
        p.drawRoundedRect(vertical ? cell.adjusted(2.5, 0.5, -2.5, -0.5) : cell.adjusted(0.5, 2.5, -0.5, -2.5), 2, 2);
      } else if (kind == 3) {
        // Taking six pixels from both sides of a 13-pixel cell leaves a groove one pixel wide.
        p.fillRect(vertical ? cell.adjusted(6, 0, -6, 0) : cell.adjusted(0, 6, 0, -6), QColor(40, 40, 42));
      } else {
        p.fillRect(cell, QColor(30, 30, 32));
      }
    }
  }
  return image;
}

// Four thumbs of 8 x 14 side by side; the third, at the place of the pressed face in kFaces, has
// the bright drag colours.
QImage SliderThumbs() {
  QImage image = NewImage(32, 14, QColor(255, 0, 255));
  QPainter p(&image);
  for (int i = 0; i < 4; ++i) {
    const QRect cell(8 * i, 0, 8, 14);
    const bool drag = i == 2;
    QLinearGradient g(cell.topLeft(), cell.topRight());
    g.setColorAt(0, drag ? QColor(255, 214, 60) : QColor(200, 200, 204));
    g.setColorAt(1, drag ? QColor(200, 120, 0) : QColor(110, 110, 116));
    // This fill and the frame around it together cover the whole cell. Shrinking either would let
    // the magenta base show through.
    p.fillRect(cell.adjusted(1, 1, -1, -1), g);
    p.setPen(QColor(0, 0, 0));
    p.drawRect(cell.adjusted(0, 0, -1, -1));
    p.setPen(drag ? QColor(120, 60, 0) : kOrange);
    p.drawLine(cell.left() + 4, 4, cell.left() + 4, 9);
  }
  return image;
}

// Four strips of 14 rows, the height of a thumb, stand one above the other. Each has a dark line,
// three rows of fill and a light line; strip 2 is amber, strip 3 nearly black and the first two
// grey. All other rows keep the well colour, so it must match the panel behind the slider.
QImage SliderTrack(QColor well) {
  QImage image = NewImage(10, 56, well);
  QPainter p(&image);
  for (int strip = 0; strip < 4; ++strip) {
    const int y = 14 * strip;
    QColor fill = strip == 2 ? kAmber : strip == 3 ? QColor(8, 8, 9) : QColor(64, 64, 68);
    p.fillRect(QRect(0, y + 5, 10, 1), QColor(0, 0, 0));
    p.fillRect(QRect(0, y + 6, 10, 3), fill);
    if (strip == 2) p.fillRect(QRect(0, y + 6, 10, 1), QColor(255, 236, 140));
    p.fillRect(QRect(0, y + 9, 10, 1), QColor(255, 255, 255, 30));
  }
  return image;
}

// Pressed and disabled faces both give the lit tab, which is painted without Plate; normal and
// hover use the ordinary plate.
QImage MenuButton(Face face) {
  QImage image = NewImage(217, 40, kPanel1);
  QPainter p(&image);
  const bool lit = face == Face::Pressed || face == Face::Disabled;
  if (lit) {
    // The current page: a lit amber tab, read with dark lettering.
    Raised(p, QRectF(0, 0, 217, 40), QColor(255, 214, 72), QColor(214, 150, 0), 4);
  } else {
    Plate(p, QRectF(0, 0, 217, 40), face, 4);
  }
  Antialias(p);
  // The chevron turns dark on the amber tab, where the light grey or orange of the other faces
  // would be hard to see.
  const QColor arrow = lit ? QColor(60, 40, 0) : face == Face::Hover ? kOrange : QColor(90, 90, 94);
  QPainterPath chevron;
  chevron.moveTo(198, 14);
  chevron.lineTo(204, 20);
  chevron.lineTo(198, 26);
  p.setPen(QPen(arrow, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(chevron);
  return image;
}

// Option buttons are drawn unscaled into buttons 50 to 100 wide, so the plate has no right
// edge to cut: a flat strip with a lamp on the left, lit for the chosen value (the disabled face).
QImage OptionButton(Face face) {
  QImage image = NewImage(100, 22, kPanel1);
  QPainter p(&image);
  QLinearGradient body(0, 0, 0, 22);
  const bool hover = face == Face::Hover;
  body.setColorAt(0, hover ? QColor(58, 54, 50) : QColor(44, 45, 48));
  body.setColorAt(1, hover ? QColor(38, 34, 30) : QColor(30, 30, 33));
  // The body covers rows 1 to 20, leaving row 0 in the panel colour and row 21 for the dark lower
  // edge.
  p.fillRect(QRect(0, 1, 100, 20), body);
  p.fillRect(QRect(0, 1, 100, 1), QColor(255, 255, 255, 22));
  p.fillRect(QRect(0, 21, 100, 1), QColor(0, 0, 0));
  p.fillRect(QRect(0, 1, 1, 20), QColor(0, 0, 0, 140));
  Antialias(p);
  const QPointF lamp(9.5, 11);
  // The glow needs the pen off, and the outline pen is set only after the branches. Both branches
  // must leave the lamp's brush set for the last ellipse.
  if (face == Face::Disabled) {
    QRadialGradient glow(lamp, 8);
    glow.setColorAt(0, QColor(255, 204, 0, 150));
    glow.setColorAt(1, QColor(255, 204, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(lamp, 8, 8);
    p.setBrush(kAmber);
  } else {
    p.setBrush(face == Face::Pressed ? QColor(120, 96, 20) : QColor(22, 22, 24));
  }
  p.setPen(QPen(hover ? kOrange : QColor(0, 0, 0), 1));
  p.drawEllipse(lamp, 3.8, 3.8);
  return image;
}

QImage ToggleButton(Face face, bool on) {
  QImage image = NewImage(180, 22, kPanel1);
  QPainter p(&image);
  Antialias(p);
  // A small switch left of the caption, which begins after five spaces.
  const QRectF pill(2.5, 5.5, 17, 11);
  p.setPen(QPen(face == Face::Hover ? kOrange : QColor(0, 0, 0), 1));
  p.setBrush(on ? QColor(150, 110, 0) : QColor(40, 40, 42));
  p.drawRoundedRect(pill, 5.5, 5.5);
  p.setBrush(on ? kAmber : QColor(120, 120, 124));
  p.setPen(QPen(QColor(0, 0, 0), 1));
  // The knob centre is at x = 14 when on and x = 8 when off. A press moves it two pixels towards
  // the other side, to 12 or 10, as a hint of the coming change.
  const double knob = on ? pill.right() - 5.5 : pill.left() + 5.5;
  p.drawEllipse(QPointF(knob + (face == Face::Pressed ? (on ? -2 : 2) : 0), pill.center().y()), 4.2, 4.2);
  return image;
}

// Disabled and normal rows come out the same, with only the dividing line at the bottom. Hover and
// pressed add a fill and a two-pixel bar on the left.
QImage ZoneRow(Face face) {
  QImage image = NewImage(260, 20, kPanel1);
  QPainter p(&image);
  if (face == Face::Hover) p.fillRect(QRect(0, 0, 260, 20), kPanel3);
  if (face == Face::Pressed) p.fillRect(QRect(0, 0, 260, 20), kPanel5);
  if (face == Face::Hover || face == Face::Pressed)
    p.fillRect(QRect(0, 0, 2, 20), face == Face::Hover ? kOrange : kAmber);
  p.fillRect(QRect(0, 19, 260, 1), QColor(36, 36, 38));
  return image;
}

// Draws two words in different weights on a transparent image, so the lettering can lie over a
// title bar gradient.
QImage Logo(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  Antialias(p);
  const QString vizo = QStringLiteral("VIZO"), viewer = QStringLiteral("VIEWER");
  // The largest lettering that fits the width.
  QFont bold = ArtFont(h + 2, true), light = ArtFont(h + 2, false);
  // Sizes are tried downwards from h + 2 until both words and a one-pixel gap fit the width. If
  // none fits, the last size tried, 7, remains in use. Only the width is tested.
  for (int px = h + 2; px > 6; --px) {
    bold.setPixelSize(px);
    light.setPixelSize(px);
    if (QFontMetrics(bold).horizontalAdvance(vizo) + QFontMetrics(light).horizontalAdvance(viewer) + 1 <= w) break;
  }
  // Measured after the loop, since the second word's position depends on the size finally chosen.
  const int vizoW = QFontMetrics(bold).horizontalAdvance(vizo);
  p.setFont(bold);
  p.setPen(kAmber);
  p.drawText(QRect(0, 0, w, h), Qt::AlignLeft | Qt::AlignVCenter, vizo);
  p.setFont(light);
  p.setPen(QColor(220, 220, 224));
  p.drawText(QRect(vizoW + 1, 0, w - vizoW - 1, h), Qt::AlignLeft | Qt::AlignVCenter, viewer);
  return image;
}

// buttonRowTop is the y where the button row begins; a value of h or more means there is no such
// row and no groove.
QImage DialogBackground(int w, int h, int buttonRowTop) {
  QImage image = WindowBackground(w, h, 24, QRect());
  QPainter p(&image);
  // The well ends six pixels above the button row or twelve above the bottom edge, whichever is
  // higher. For h = 150 and a row at 114 it spans 30 to 108; for 121 and 121 it spans 30 to 109.
  Inset(p, QRectF(8, 30, w - 16, std::min(buttonRowTop, h - 6) - 36), kPanel1, 4);
  if (buttonRowTop < h) Groove(p, QPointF(10, buttonRowTop - 2), QPointF(w - 10, buttonRowTop - 2));
  return image;
}

QImage ConfigBackground() {
  QImage image = WindowBackground(880, 538, 28, QRect());
  QPainter p(&image);
  Inset(p, QRectF(20, 32, 840, 34), QColor(24, 24, 26), 4);
  Inset(p, QRectF(22, 70, 236, 230), QColor(20, 20, 22), 4);
  Inset(p, QRectF(268, 70, 600, 394), kPanel1, 4);
  // Nine dividers, 42 pixels apart, run from y = 118 to y = 454 and stay inside the panel that
  // ends at 464.
  for (int r = 1; r <= 9; ++r) Groove(p, QPointF(284, 44 + 42 * r + 32), QPointF(856, 44 + 42 * r + 32));
  Inset(p, QRectF(20, 467, 840, 34), QColor(24, 24, 26), 4);
  Groove(p, QPointF(10, 503), QPointF(870, 503));
  DrawIcon(p, Icon::Gear, QRectF(6, 6, 16, 16), kAmber);
  return image;
}

}  // namespace

std::vector<SkinPicture> AllPictures() {
  std::vector<SkinPicture> out;
  // Window backgrounds.
  out.push_back({2001, [] { return MainBackground(); }});
  out.push_back({2006, [] { return WindowBackground(300, 150, 0, QRect(3, 3, 294, 144)); }});
  out.push_back({2007, [] { return WindowBackground(500, 600, 41, QRect(3, 41, 495, 556)); }});
  out.push_back({2008, [] { return DialogBackground(364, 150, 114); }});
  out.push_back({2276, [] { return DialogBackground(364, 121, 121); }});
  out.push_back({2274, [] {
                   // The about box carries the product emblem where the message box shows its icon.
                   QImage image = DialogBackground(364, 148, 114);
                   QPainter p(&image);
                   const QImage dial = GaugeImage(40).scaled(56, 46, Qt::KeepAspectRatio, Qt::SmoothTransformation);
                   p.drawImage(QPoint(12 + (56 - dial.width()) / 2, 38), dial);
                   return image;
                 }});
  out.push_back({2009, [] { return DialogBackground(340, 340, 300); }});
  out.push_back({2292, [] { return DialogBackground(340, 250, 210); }});  // time offset dialog
  out.push_back({2284, [] { return WindowBackground(224, 186, 18, QRect(2, 19, 220, 165)); }});
  out.push_back({2285, [] { return WindowBackground(664, 537, 40, QRect(2, 40, 660, 495)); }});
  out.push_back({207, [] { return ConfigBackground(); }});
  out.push_back({2538, [] { return WindowBackground(280, 540, 0, QRect(10, 10, 260, 520)); }});
  // Logos with alpha.
  out.push_back({372, [] { return Logo(101, 15); }});
  out.push_back({373, [] { return Logo(88, 13); }});

  // Main window tool buttons, 52 x 25.
  AddSet(out, 2011, 52, 25, Icon::Folder, 16);
  AddSet(out, 2015, 52, 25, Icon::Map, 16);
  AddSet(out, 2021, 52, 25, Icon::Camera, 16);
  AddSet(out, 2025, 52, 25, Icon::Gear, 16);
  AddSet(out, 2063, 52, 25, Icon::Print, 16);
  AddSet(out, 2267, 52, 25, Icon::FullScreen, 16);
  AddTriple(out, 2271, 52, 25, Icon::Info, 16);  // its disabled face is the normal one
  AddSet(out, 2031, 24, 16, Icon::Minimize, 12);
  AddTriple(out, 2036, 24, 16, Icon::Close, 12);
  // Transport, 23 x 16.
  AddSet(out, 2041, 23, 16, Icon::PrevFile, 11);
  AddSet(out, 2045, 23, 16, Icon::PrevMark, 11);
  AddSet(out, 2051, 23, 16, Icon::Back5, 12);
  AddSet(out, 2155, 23, 16, Icon::Play, 11);
  AddSet(out, 2161, 23, 16, Icon::Pause, 11);
  AddSet(out, 2165, 23, 16, Icon::Fwd5, 12);
  AddSet(out, 2171, 23, 16, Icon::NextMark, 11);
  AddSet(out, 2175, 23, 16, Icon::NextFile, 11);
  AddTriple(out, 2182, 23, 16, Icon::Sound, 12);
  out.push_back({2186, [] { return IconButton(23, 16, Face::Normal, Icon::Mute, 12); }});
  AddSet(out, 2246, 23, 16, Icon::Slower, 11);
  AddSet(out, 2254, 23, 16, Icon::Faster, 11);
  for (int i = 0; i < 3; ++i) out.push_back({2251 + i, [i] { return PlainPlate(30, 16, kFaces[i + 1]); }});
  AddSet(out, 2191, 24, 22, Icon::Memo, 14);
  AddSet(out, 2238, 24, 22, Icon::SortAsc, 14);
  AddSet(out, 2242, 24, 22, Icon::SortDesc, 14);
  // Kind filters: shown face (lit lamp) and hidden face (dark lamp), normal / pressed / hover.
  const struct {
    int shown, hidden;
    QColor colour;
  } kinds[] = {{2198, 2201, kGreen}, {2500, 2503, kRed}, {2506, 2509, kBlue}};
  for (const auto& k : kinds) {
    for (int i = 0; i < 3; ++i) {
      const Face face = kFaces[i + 1];
      const QColor colour = k.colour;
      out.push_back({k.shown + i, [face, colour] { return KindButton(face, true, colour); }});
      out.push_back({k.hidden + i, [face, colour] { return KindButton(face, false, colour); }});
    }
  }
  out.push_back({2283, [] { return CaptionPlate(228, 22); }});
  out.push_back({2286, [] { return CaptionPlate(104, 18); }});
  // Sliders: thumbs, and tracks whose wells match the panels they sit on.
  out.push_back({2003, [] { return SliderThumbs(); }});
  out.push_back({2004, [] { return SliderTrack(QColor(16, 16, 18)); }});
  out.push_back({2005, [] { return SliderTrack(QColor(24, 24, 26)); }});
  out.push_back({2291, [] { return SliderTrack(kPanel1); }});
  // Recording list.
  out.push_back({2002, [] { return ScrollSkin(); }});
  out.push_back({2010, [] { return ListStrip(0); }});
  out.push_back({2219, [] { return ListStrip(1); }});
  out.push_back({2220, [] { return ListStrip(2); }});
  // Graph strip markers and their masks.
  out.push_back({2195, [] { return MarkerImage(true, false); }});
  out.push_back({2196, [] { return MarkerImage(true, true); }});
  out.push_back({2197, [] { return MarkerMask(); }});
  out.push_back({2204, [] { return MarkerImage(false, false); }});
  out.push_back({2205, [] { return MarkerImage(false, true); }});
  out.push_back({2206, [] { return MarkerMask(); }});
  // Map and rear windows.
  AddTriple(out, 2213, 52, 25, Icon::Lock, 16);
  AddTriple(out, 2216, 52, 25, Icon::Unlock, 16);
  AddSet(out, 2234, 24, 16, Icon::Zoom, 12);
  AddTriple(out, 2288, 24, 16, Icon::Expand, 12);
  // Message, loading and about boxes.
  out.push_back({2227, [] { return BigIcon(Icon::Info, QColor(90, 160, 230)); }});
  out.push_back({2228, [] { return BigIcon(Icon::Loading, kAmber); }});
  out.push_back({2229, [] { return BigIcon(Icon::Warning, kAmber); }});
  out.push_back({2230, [] { return BigIcon(Icon::Question, kOrange); }});
  for (int i = 0; i < 3; ++i) out.push_back({2231 + i, [i] { return PlainPlate(60, 22, kFaces[i + 1]); }});
  out.push_back({2275, [] { return LinkPlate(); }});
  // Configuration dialog and pickers.
  out.push_back({210, [] { return MenuButton(Face::Pressed); }});
  out.push_back({211, [] { return MenuButton(Face::Normal); }});
  out.push_back({212, [] { return MenuButton(Face::Hover); }});
  for (int i = 0; i < 4; ++i) out.push_back({2260 + i, [i] { return OptionButton(kFaces[i]); }});
  AddTriple(out, 2264, 32, 25, Icon::Folder, 16);
  for (int i = 0; i < 3; ++i) {
    out.push_back({2277 + i, [i] { return ToggleButton(kFaces[i + 1], true); }});
    out.push_back({2280 + i, [i] { return ToggleButton(kFaces[i + 1], false); }});
  }
  for (int i = 0; i < 4; ++i) out.push_back({2534 + i, [i] { return ZoneRow(kFaces[i]); }});
  // Speed gauge: 88 pairs; the second of each pair is the one the window shows.
  for (int i = 0; i < 88; ++i) {
    out.push_back({2300 + 2 * i, [i] { return GaugeImage(i); }});
    out.push_back({2301 + 2 * i, [i] { return GaugeImage(i); }});
  }
  return out;
}

}  // namespace skingen
