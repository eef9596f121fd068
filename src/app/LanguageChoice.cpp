/*
 * Turns the environment and the system's locale files into a text column and a miles flag. The
 * parameterless ChooseLanguage at the end fetches both locale names, reduces each to a primary
 * number and passes them to the two-number overload, so the decision itself reads neither
 * environment nor disk. A name that is absent or unknown becomes 0, which matches no case and
 * falls to the next rule.
 */
#include "app/LanguageChoice.h"

#include <cstdlib>
#include <fstream>

#include "platform/TextTrim.h"

namespace vizo {

LanguageChoice ChooseLanguage(int userPrimary, int systemPrimary) {
  switch (userPrimary) {
    case kPrimaryEnglish:
      return {1, true};
    case kPrimaryKorean:
      return {0, false};
    case kPrimaryRussian:
      return {4, false};
    default:
      break;
  }
  switch (systemPrimary) {
    case kPrimaryKorean:
      return {0, false};
    case kPrimaryRussian:
      return {4, false};
    default:
      // A French user on an English system ends here with {1, false}: miles come only with the
      // user's own English.
      return {1, false};
  }
}

int PrimaryLanguageOf(std::string_view localeName) {
  // "ko_KR.UTF-8" is cut to "ko"; without a separator the search gives npos and substr keeps the
  // whole name.
  const std::string_view language = localeName.substr(0, localeName.find_first_of("_.@-"));
  std::string lower;
  for (char c : language) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  if (lower == "en") return kPrimaryEnglish;
  if (lower == "ko") return kPrimaryKorean;
  if (lower == "ru") return kPrimaryRussian;
  return 0;
}

std::string UserLocaleName() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    std::string_view text(value);
    text = text.substr(0, text.find(':'));  // LANGUAGE holds a list of preferences
    // A LANGUAGE of ":en" has an empty first entry, so the search goes on to LC_ALL.
    if (!text.empty()) return std::string(text);
  }
  return {};
}

std::vector<std::filesystem::path> DefaultSystemLocaleFiles() { return {"/etc/default/locale", "/etc/locale.conf"}; }

std::string SystemLocaleName(const std::vector<std::filesystem::path>& files) {
  for (const auto& file : files) {
    // A file that cannot be opened yields no lines, and the next one is tried.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
      std::string_view text = TrimWhiteSpace(line);
      if (text.substr(0, 7) == "export ") text = TrimWhiteSpace(text.substr(7));
      if (text.substr(0, 5) != "LANG=") continue;
      text = TrimWhiteSpace(text.substr(5));
      // The size test keeps a lone quote from counting as both ends of a pair.
      if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
      }
      // An empty LANG does not end the search; a later line or file may still set it.
      if (!text.empty()) return std::string(text);
    }
  }
  return {};
}

LanguageChoice ChooseLanguage() {
  return ChooseLanguage(PrimaryLanguageOf(UserLocaleName()), PrimaryLanguageOf(SystemLocaleName()));
}

}  // namespace vizo
