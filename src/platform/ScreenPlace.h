#pragma once
// Where the windows the viewer places itself go: beside another window on the side where they
// fit, and always wholly on the screen they are on, so that none lands off screen or with its
// controls out of reach.

#include <QRect>
#include <QSize>

namespace vizo {

enum class DockSide { Left, Right };

// The rectangle moved so that it lies wholly inside the area (its top-left corner kept inside
// when it is larger than the area).
QRect KeepInside(const QRect& place, const QRect& area);

// A window of the given size beside the anchor, gap pixels away, tops aligned: on the preferred
// side when it fits on the area there, else on the other side when it fits there, else on the
// preferred side moved inside the area.
QRect DockBeside(const QRect& anchor, QSize size, int gap, DockSide preferred, const QRect& area);

// The usable area (without panels) of the screen that shows the point, or of the primary screen
// when none does; an empty rectangle without any screen.
QRect ScreenAreaAt(QPoint point);

}  // namespace vizo
