// The camera's configuration dialog, opened from the main window.
#include "app/VizoViewerDlg.h"

namespace vizo {

void CVizoViewerDlg::OpenConfiguration() {}

}  // namespace vizo
