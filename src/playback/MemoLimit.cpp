/*
 * Builds the memo title and over-limit message from the language's texts, and decides when a
 * change calls for a warning.
 */
#include "playback/MemoLimit.h"

#include "texts/WindowTexts.h"

namespace vizo {

std::string MemoTitle(int languageIndex, int byteCount) {
  return std::string(kMemoTexts.titleWord.in(languageIndex)) + "  (" + std::to_string(byteCount) + " / " +
         std::to_string(kMemoByteLimit) + ")";
}

std::string MemoOverLimitMessage(int languageIndex) {
  return std::to_string(kMemoByteLimit) + std::string(kMemoTexts.overLimit.in(languageIndex));
}

bool CMemoLimit::OnTextChanged(int byteCount) {
  if (WithinLimit(byteCount)) warned_ = false;
  // A change while a box shows leaves warned_ alone, so a later one can still warn.
  if (messageShowing_ || warned_ || WithinLimit(byteCount)) return false;
  warned_ = true;
  return true;
}

}  // namespace vizo
