#pragma once
// The viewer's font set as real fonts, built once per UI language from the font data.

#include "texts/FontSet.h"

#include <QFont>
#include <array>

namespace vizo {

class CUiFonts {
 public:
  explicit CUiFonts(int languageIndex);
  const QFont& Get(FontRole role) const { return fonts_[static_cast<std::size_t>(role)]; }
  int LanguageIndex() const { return languageIndex_; }

  // A font of the given face and cell height (the height the layouts were drawn for).
  static QFont MakeFont(const char* face, int cellHeight, bool bold);

 private:
  int languageIndex_;
  std::array<QFont, 5> fonts_;
};

}  // namespace vizo
