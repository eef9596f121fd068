#include "devicecfg/TimeZoneExDlg.h"

#include "devicecfg/TimeZoneTable.h"
#include "platform/QtText.h"
#include "skin/SkinImages.h"

namespace vizo {

namespace {

std::vector<CPickerListDlg::Row> ZoneRows(int languageIndex, int current) {
  std::vector<CPickerListDlg::Row> rows;
  for (int offset = kMinZoneOffset; offset <= kMaxZoneOffset; ++offset)
    rows.push_back(
        {CTimeZoneExDlg::kIdZero + offset, ToQString(ZoneButtonCaption(offset, languageIndex)), offset == current});
  return rows;
}

}  // namespace

CTimeZoneExDlg::CTimeZoneExDlg(QWidget* owner, const SkinContext& context, int currentOffset)
    : CPickerListDlg(owner, context, ZoneRows(context.languageIndex, currentOffset),
                     LoadSkinBitmap(kBackground).size()),
      current_(currentOffset) {}

int CTimeZoneExDlg::Offset() const { return ChosenRow() < 0 ? current_ : ChosenRow() + kMinZoneOffset; }

void CTimeZoneExDlg::showEvent(QShowEvent* event) {
  // Right edge 86 pixels left of the owner's, centred on it from top to bottom.
  if (QWidget* owner = Owner()) {
    const QRect parent = owner->frameGeometry();
    move(parent.right() + 1 - 86 - width(), parent.center().y() - height() / 2);
  }
  CPickerListDlg::showEvent(event);
}

}  // namespace vizo
