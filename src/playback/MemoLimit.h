#pragma once
// The memo editor's rules as plain values: the byte count of the text in our code page
// (UTF-8), the title and the over-limit message by language, and when the user is warned.

#include <string>
#include <string_view>

#include "store/MemoText.h"

namespace vizo {

// "%s  (%d / %d)": the title word, the byte count and the limit.
std::string MemoTitle(int languageIndex, int byteCount);
// "%d%s": the limit and the over-limit text.
std::string MemoOverLimitMessage(int languageIndex);

// The user is warned once each time the text goes over the limit: typing on does not warn
// again until the text has been back within the limit.
class CMemoLimit {
 public:
  // The text changed to this many bytes; true when the over-limit warning is due now.
  bool OnTextChanged(int byteCount);
  // A warning box opens and closes (no second warning while one is showing).
  void SetMessageShowing(bool showing) { messageShowing_ = showing; }
  bool MessageShowing() const { return messageShowing_; }
  bool Warned() const { return warned_; }
  static bool WithinLimit(int byteCount) { return byteCount <= kMemoByteLimit; }

 private:
  bool messageShowing_ = false;
  bool warned_ = false;
};

}  // namespace vizo
