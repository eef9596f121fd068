// The card's time offset from the window: an item of a recording's menu (its list row's or the
// video's right click) opens the offset dialog; an offset it stores moves the times the list,
// the title and the report show, without a new scan.
#include <QMenu>

#include "app/CardTimeOffset.h"
#include "app/TimeOffsetDlg.h"
#include "app/VizoViewerDlg.h"
#include "catalogue/RecListDlg.h"
#include "platform/QtText.h"
#include "skin/IconListBox.h"
#include "texts/WindowTexts.h"

namespace vizo {

void CVizoViewerDlg::AddTimeOffsetItem(QMenu& menu, int entry) {
  menu.addSeparator();
  menu.addAction(ToQString(kTimeOffsetTexts.menuItem.in(options_.languageIndex)), this, [this, entry] {
    // After the menu has closed, so the dialog is not under it.
    QMetaObject::invokeMethod(
        this, [this, entry] { EditTimeOffset(entry); }, Qt::QueuedConnection);
  });
}

void CVizoViewerDlg::EditTimeOffset(int entry) {
  if (busy_ || entry < 0 || entry >= static_cast<int>(controller_.RecordingTable().size())) return;
  const int saved = controller_.BeginModal();
  CTimeOffsetDlg dialog(this, context_, controller_.RecordingTable()[static_cast<std::size_t>(entry)],
                        controller_.TimeOffset());
  const std::string card = controller_.CardFolder();
  dialog.SetStore([this, card](int seconds) { return SaveCardTimeOffset(options_.settingsFile, card, seconds); });
  if (dialog.DoModal() == QDialog::Accepted) ApplyTimeOffset(dialog.Offset());
  controller_.EndModal(saved);
}

void CVizoViewerDlg::ApplyTimeOffset(int seconds) {
  // The rows keep their order (every time moves alike), so the selected one stays selected.
  const int selected = listPanel_->VisibleList()->currentRow();
  controller_.SetTimeOffset(seconds);  // re-titles the open recording; the report reads it when printed
  listPanel_->FillList(AscendingOrder());
  listPanel_->SetSelection(selected);
}

}  // namespace vizo
