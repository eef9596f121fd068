#pragma once
// Text-drawing flag values as the window layouts give them (left 0, centre 1, right 2, vertical
// centre 4, bottom 8, single line 0x20), turned into Qt alignment.

#include <Qt>

namespace vizo {

inline constexpr int kDtCenter = 0x1;
inline constexpr int kDtRight = 0x2;
inline constexpr int kDtVCenter = 0x4;
inline constexpr int kDtBottom = 0x8;
inline constexpr int kDtSingleLine = 0x20;
inline constexpr int kDtExpandTabs = 0x40;

inline int QtAlignmentFromFormat(int format) {
  int align = (format & kDtCenter) ? Qt::AlignHCenter : (format & kDtRight) ? Qt::AlignRight : Qt::AlignLeft;
  align |= (format & kDtVCenter) ? Qt::AlignVCenter : (format & kDtBottom) ? Qt::AlignBottom : Qt::AlignTop;
  if (!(format & kDtSingleLine)) align |= Qt::TextWordWrap;
  if (format & kDtExpandTabs) align |= Qt::TextExpandTabs;
  return align;
}

}  // namespace vizo
