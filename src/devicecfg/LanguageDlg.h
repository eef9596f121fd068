#pragma once
// The device language picker: the language of the camera's own menus (not the viewer's).
// Korean UI shows the languages' names, the others their codes.

#include <string>

#include "devicecfg/PickerListDlg.h"

namespace vizo {

class CLanguageDlg : public CPickerListDlg {
  Q_OBJECT
 public:
  CLanguageDlg(QWidget* owner, const SkinContext& context, const std::string& currentCode);

  // The chosen code; the code given when the picker closed without a choice.
  std::string Code() const;

 private:
  std::string current_;
};

}  // namespace vizo
