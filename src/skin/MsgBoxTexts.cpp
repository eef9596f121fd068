#include "skin/MsgBoxTexts.h"

namespace vizo {

QString MsgBoxCaption(MsgBoxButton button, int languageIndex) {
  // Columns: OK, Cancel, Yes, No.
  static const char* const kKorean[] = {"확 인", "취 소", "예", "아니오"};
  static const char* const kEnglish[] = {"Ok", "Cancel", "Yes", "No"};
  static const char* const kRussian[] = {"Ок", "Отмена", "Да", "Нет"};
  const char* const* row = languageIndex == 0 ? kKorean : languageIndex == 4 ? kRussian : kEnglish;
  return QString::fromUtf8(row[static_cast<int>(button)]);
}

}  // namespace vizo
