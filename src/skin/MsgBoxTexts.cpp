/*
 * Looks up a message box button's caption in the shared caption table for a UI language index; a
 * value outside the four buttons falls through the switch to an empty string.
 */
#include "skin/MsgBoxTexts.h"

#include "platform/QtText.h"
#include "texts/WindowTexts.h"

namespace vizo {

QString MsgBoxCaption(MsgBoxButton button, int languageIndex) {
  const MessageBoxCaptions& captions = kMessageBoxCaptions;
  switch (button) {
    case MsgBoxButton::Ok:
      return ToQString(captions.ok.in(languageIndex));
    case MsgBoxButton::Cancel:
      return ToQString(captions.cancel.in(languageIndex));
    case MsgBoxButton::Yes:
      return ToQString(captions.yes.in(languageIndex));
    case MsgBoxButton::No:
      return ToQString(captions.no.in(languageIndex));
  }
  return {};
}

}  // namespace vizo
