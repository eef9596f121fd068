// Frame capture and the printed report of the current moment.
#include "app/VizoViewerDlg.h"

namespace vizo {

void CVizoViewerDlg::CaptureFrames() {}

void CVizoViewerDlg::PrintReport() {}

void CVizoViewerDlg::OnPrintTimer(int id) { KillTimer(id); }

}  // namespace vizo
