// The camera's configuration dialog, opened from the main window.
#include "app/VizoViewerDlg.h"
#include "devicecfg/ConfigExDlg.h"

namespace vizo {

void CVizoViewerDlg::OpenConfiguration() {
  LeaveFullScreenFirst();
  const int saved = controller_.BeginModal();
  CConfigExDlg dialog(this, context_, configFolder_);
  dialog.SetCardFolder(CardFolder());
  dialog.SetFolderStore([this](const std::string& folder) {
    configFolder_ = folder;
    WriteViewerSetting(options_.settingsFile, kKeyConfig, folder);
  });
  dialog.DoModal();
  controller_.EndModal(saved);
}

}  // namespace vizo
