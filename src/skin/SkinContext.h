#pragma once
// What a skinned dialog takes from the main window, its owner: fonts, UI language, screen class
// and the small logo drawn on dialog backgrounds.

#include "platform/UiFonts.h"

#include <QPixmap>

namespace vizo {

struct SkinContext {
  const CUiFonts* fonts = nullptr;  // owned by the main window, outlives its dialogs
  int languageIndex = 1;
  int screenClass = 1;
  QPixmap smallLogo;

  QFont Font(FontRole role) const { return fonts ? fonts->Get(role) : QFont(); }
};

}  // namespace vizo
