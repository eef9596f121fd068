#pragma once
// What a memo may be, wherever it is typed: the window's memo editor and the command line
// keep to the same rules, and the store refuses anything else.

#include <optional>
#include <string>
#include <string_view>

namespace vizo {

// The memo column is declared 300 wide; the limit counts bytes of the text, not characters.
inline constexpr int kMemoByteLimit = 300;

int MemoByteCount(std::string_view utf8);

// Why text cannot be a memo (longer than kMemoByteLimit bytes, or not UTF-8 text), in a
// sentence; nothing when it can.
std::optional<std::string> MemoTextProblem(std::string_view text);

}  // namespace vizo
