#pragma once
// Skin pictures by numeric id (compiled in as :/skin/<id>.png) and the pixel helpers the skinned
// controls share.

#include <QImage>
#include <QPixmap>
#include <QRegion>

class QPainter;

namespace vizo {

// Makes the compiled-in skin available; call once before the first load (idempotent).
void InitSkinResources();

QPixmap LoadSkinBitmap(int id);  // null pixmap when the id is missing
QImage LoadSkinImage(int id);

// Union of the one-pixel-high runs of non-white pixels: the shape a mask gives a window.
QRegion RegionFromMask(const QImage& mask);

// The image with the mask's white pixels made transparent, so the parent shows through them.
QPixmap ApplyMask(const QPixmap& image, const QImage& mask);

// Copies of the image row by row from the rectangle's top-left, the last ones cut to fit.
void DrawTiled(QPainter& painter, const QPixmap& image, const QRect& rect);

}  // namespace vizo
