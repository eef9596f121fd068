#pragma once
// Button glyphs drawn as vector paths on a 16 x 16 grid, scaled into any box.

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace skingen {

enum class Icon {
  Folder,
  Map,
  Camera,
  Print,
  FullScreen,
  Gear,
  Info,
  Minimize,
  Close,
  PrevFile,
  PrevMark,
  Back5,
  Play,
  Pause,
  Fwd5,
  NextMark,
  NextFile,
  Sound,
  Mute,
  Memo,
  SortAsc,
  SortDesc,
  Slower,
  Faster,
  Lock,
  Unlock,
  Zoom,
  Expand,
  Warning,
  Question,
  Loading,
  Bookmark,
};

void DrawIcon(QPainter& p, Icon icon, const QRectF& box, QColor color);

}  // namespace skingen
