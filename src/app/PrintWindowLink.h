#pragma once
// Hands the main window's print requests to the print window.

#include "app/Satellites.h"
#include "report/PrintDlg.h"

namespace vizo {

class CPrintWindowLink : public IPrintWindow {
 public:
  explicit CPrintWindowLink(CPrintDlg& window) : window_(window) {}
  void Open(const std::filesystem::path& page) override { window_.Open(page); }

 private:
  CPrintDlg& window_;
};

}  // namespace vizo
