#pragma once
// Button captions of the message box by UI language index (0 Korean, 1 English, 4 Russian).

#include <QString>

namespace vizo {

enum class MsgBoxButton { Ok, Cancel, Yes, No };

QString MsgBoxCaption(MsgBoxButton button, int languageIndex);

}  // namespace vizo
