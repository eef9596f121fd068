#pragma once
// Drawing primitives of the skin: panels, plates, button faces, text.

#include "SkinPalette.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace skingen {

QImage NewImage(int w, int h, QColor fill = kPanel1);
void Antialias(QPainter& p);

// A recessed panel (dark body, darker top-left edge, lighter bottom-right edge).
void Inset(QPainter& p, const QRectF& r, QColor body, int radius = 3);
// A raised panel with a soft vertical gradient.
void Raised(QPainter& p, const QRectF& r, QColor top, QColor bottom, int radius = 3);
// Thin separator line with a highlight below it.
void Groove(QPainter& p, QPointF a, QPointF b);
// A button plate in one of its four faces; returns the colour the glyph should take.
QColor Plate(QPainter& p, const QRectF& r, Face face, int radius = 3);
void Text(QPainter& p, const QRectF& r, const QString& text, QColor color, int pixelSize, bool bold,
          int align = Qt::AlignCenter);
// The font used for the artwork's own lettering.
QFont ArtFont(int pixelSize, bool bold);

}  // namespace skingen
