#pragma once
// Readable, stable names for the cases of parameterised suites, so that a failure and the CTest
// list name the case instead of printing the bytes of its parameter.

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>
#include "support/CaseName.h"

namespace vizo::test {

// "<index>_<text>": every run of characters other than letters and digits becomes one '_' (the
// only other character a test name may hold), and a minus sign before a digit is spelt "minus".
// The index keeps the names unique and in table order.
inline std::string CaseName(std::size_t index, std::string_view text) {
  std::string name = std::to_string(index);
  bool gap = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool minus = c == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
    if (!std::isalnum(c) && !minus) {
      gap = true;
      continue;
    }
    if (gap) name += '_';
    gap = false;
    name += minus ? std::string("minus") : std::string(1, static_cast<char>(c));
  }
  return name;
}

// The items of a case's list, one blank between them, for CaseName.
template <typename T>
std::string JoinCase(const std::vector<T>& items) {
  std::string text;
  for (const T& item : items) {
    if (!text.empty()) text += ' ';
    if constexpr (std::is_arithmetic_v<T>) {
      text += std::to_string(item);
    } else {
      text += item;
    }
  }
  return text;
}

// A name generator for INSTANTIATE_TEST_SUITE_P that names each case by describe(parameter).
template <typename Describe>
auto NameBy(Describe describe) {
  return [describe](const auto& info) { return CaseName(info.index, describe(info.param)); };
}

}  // namespace vizo::test
