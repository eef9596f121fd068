#pragma once
// The built-in table of user-interface texts: 112 rows, one column per UI language.

#include <string_view>

#include "texts/LangTexts.h"

namespace vizo {

inline constexpr int kUiTextRows = 112;

// A row of the table; rows outside 0 ... 111 give a row of empty texts.
const LangTexts& UiTextRow(int row);

// The texts of one UI language, chosen once at start-up.
class UiText {
 public:
  explicit UiText(int languageIndex = kLanguageEnglish) : language_(languageIndex) {}

  int language() const { return language_; }
  std::string_view Text(int row) const { return UiTextRow(row).in(language_); }

 private:
  int language_;
};

}  // namespace vizo
