// The memo of the open recording, edited in its own dialog.
#include "app/VizoViewerDlg.h"
#include "platform/QtText.h"
#include "playback/MemoDlg.h"
#include "skin/SkinEdit.h"

namespace vizo {

void CVizoViewerDlg::EditMemo() {
  if (!controller_.Store().IsOpen()) return;
  const int saved = controller_.BeginModal();
  // The dialog disables the main window itself; the map windows go with it.
  if (maps_) maps_->EnableWindows(false);
  {
    CMemoDlg memo(this, context_, controller_.Store());
    memo.SetMemo(ToUtf8(face_->MemoDisplay()->Text()));
    if (memo.DoModal() == QDialog::Accepted) SetMemoText(controller_.Store().Memo());
  }
  if (maps_) maps_->EnableWindows(true);
  controller_.EndModal(saved);
}

}  // namespace vizo
