#pragma once
// One text in every UI language column: 0 Korean, 1 English, 2 short English, 3 Chinese,
// 4 Russian, 5 unused. The viewer selects columns 0, 1 and 4 only; a column the tables do
// not fill holds empty text.

#include <array>
#include <string_view>

namespace vizo {

inline constexpr int kLanguageKorean = 0;
inline constexpr int kLanguageEnglish = 1;
inline constexpr int kLanguageRussian = 4;
inline constexpr int kLanguageColumns = 6;

struct LangTexts {
  std::array<std::string_view, kLanguageColumns> column{};

  // The text in a language column; empty text for a column outside the table.
  constexpr std::string_view in(int languageIndex) const {
    return languageIndex >= 0 && languageIndex < kLanguageColumns ? column[languageIndex] : std::string_view{};
  }
};

}  // namespace vizo
