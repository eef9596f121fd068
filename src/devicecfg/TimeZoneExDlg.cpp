/*
 * Supplies the picker base class with one row per whole-hour offset and turns the chosen row back
 * into an offset. Both directions rely on the rows running upwards from kMinZoneOffset without
 * gaps.
 */
#include "devicecfg/TimeZoneExDlg.h"

#include "devicecfg/TimeZoneTable.h"
#include "platform/QtText.h"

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
    : CPickerListDlg(owner, context, ZoneRows(context.languageIndex, currentOffset), QSize(),
                     // Right edge 86 pixels left of the owner's, centred on it from top to bottom.
                     {.rightInset = 86, .aboveMiddleDivisor = 2}),
      current_(currentOffset) {}

// A negative row means no choice was made; row 21 gives 21 - 12 = 9.
int CTimeZoneExDlg::Offset() const { return ChosenRow() < 0 ? current_ : ChosenRow() + kMinZoneOffset; }

}  // namespace vizo
