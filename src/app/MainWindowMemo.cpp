// The memo of the open recording, edited in its own dialog.
#include "app/VizoViewerDlg.h"

namespace vizo {

void CVizoViewerDlg::EditMemo() {}

}  // namespace vizo
