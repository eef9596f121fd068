#include "store/MemoText.h"

#include "platform/Utf.h"

namespace vizo {

int MemoByteCount(std::string_view utf8) { return static_cast<int>(utf8.size()); }

std::optional<std::string> MemoTextProblem(std::string_view text) {
  // Checked first: a stray byte would otherwise be stored as a replacement character, a
  // text other than the one given.
  if (!IsValidUtf8(text)) return "the memo is not valid UTF-8 text";
  if (MemoByteCount(text) > kMemoByteLimit) {
    return "the memo is " + std::to_string(MemoByteCount(text)) + " bytes long; a memo holds at most " +
           std::to_string(kMemoByteLimit);
  }
  return std::nullopt;
}

}  // namespace vizo
