#pragma once
// White space (space, tab, line ends, form feed, vertical tab) trimmed from both ends.

#include <string_view>

namespace vizo {

inline std::string_view TrimWhiteSpace(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace vizo
