/*
 * Builds the picker rows from the language table in table order, so that the row index chosen in
 * the base class can be turned straight back into a code.
 */
#include "devicecfg/LanguageDlg.h"

#include "devicecfg/ConfigTexts.h"
#include "platform/QtText.h"

namespace vizo {

namespace {

constexpr int kRows = static_cast<int>(std::size(kDeviceLanguages));

std::vector<CPickerListDlg::Row> LanguageRows(int languageIndex, const std::string& current) {
  std::vector<CPickerListDlg::Row> rows;
  for (const DeviceLanguageRow& language : kDeviceLanguages) {
    const char* caption = languageIndex == kLanguageKorean ? language.koreanName : language.code;
    // A substring search, so a stored code with spaces around it still marks its row; an empty
    // text marks none.
    rows.push_back({language.id, ToQString(caption), current.find(language.code) != std::string::npos});
  }
  return rows;
}

}  // namespace

// Six rows give a window of 280 x 140 pixels, whose top lies 46 above the owner's middle.
CLanguageDlg::CLanguageDlg(QWidget* owner, const SkinContext& context, const std::string& currentCode)
    : CPickerListDlg(owner, context, LanguageRows(context.languageIndex, currentCode),
                     QSize(2 * kRowX + kRowWidth, 2 * kRowY + kRowHeight * kRows),
                     // Right edge 100 pixels left of the owner's, a third of its height above its middle.
                     {.rightInset = 100, .aboveMiddleDivisor = 3}),
      current_(currentCode) {}

std::string CLanguageDlg::Code() const {
  return ChosenRow() < 0 ? current_ : std::string(kDeviceLanguages[ChosenRow()].code);
}

}  // namespace vizo
