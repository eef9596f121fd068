#pragma once
// The UI language, chosen once at start-up from the user's and the system's languages.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vizo {

// Primary language numbers as the operating system's language identifiers give them.
inline constexpr int kPrimaryEnglish = 0x09;
inline constexpr int kPrimaryKorean = 0x12;
inline constexpr int kPrimaryRussian = 0x19;

struct LanguageChoice {
  int languageIndex = 1;  // column of the text tables: 0 Korean, 1 English, 4 Russian
  bool miles = false;     // speeds and distances in miles

  bool operator==(const LanguageChoice&) const = default;
};

// The user's language decides when it is English (which also brings miles), Korean or
// Russian; otherwise the system's language picks Korean or Russian, anything else English.
LanguageChoice ChooseLanguage(int userPrimary, int systemPrimary);

// The primary language of a locale name such as "ko_KR.UTF-8" or "en"; 0 when it is none
// of English, Korean and Russian (or "C"/"POSIX").
int PrimaryLanguageOf(std::string_view localeName);

// The user's language: the first set of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES, LANG.
std::string UserLocaleName();

// The system's language: LANG from the first of the files that sets it.
std::vector<std::filesystem::path> DefaultSystemLocaleFiles();  // /etc/default/locale, /etc/locale.conf
std::string SystemLocaleName(const std::vector<std::filesystem::path>& files = DefaultSystemLocaleFiles());

// ChooseLanguage from the running system.
LanguageChoice ChooseLanguage();

}  // namespace vizo
