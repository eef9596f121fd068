#pragma once
// The viewer's five fonts, as data: face, height in pixels and weight, by UI language.
// The window layer turns these into real fonts.

namespace vizo {

enum class FontRole { Normal, Bold, LargeBold, SmallBold, SmallNormal };

struct FontSpec {
  const char* face;
  int height;  // pixel height of the character cell, as the window layouts were drawn for
  bool bold;
};

// languageIndex is the UI language (0 Korean, 1 English, 4 Russian); Russian uses smaller sizes.
FontSpec FontFor(FontRole role, int languageIndex);

}  // namespace vizo
