#pragma once
// The time zone picker: 26 whole-hour zones from GMT-12 to GMT+13, the current one
// highlighted; a click chooses a zone.

#include "devicecfg/PickerListDlg.h"

namespace vizo {

class CTimeZoneExDlg : public CPickerListDlg {
  Q_OBJECT
 public:
  // The zone rows' control ids are 1124 + offset.
  static constexpr int kIdZero = 1124;

  CTimeZoneExDlg(QWidget* owner, const SkinContext& context, int currentOffset);

  // The chosen offset; the offset given when the picker closed without a choice.
  int Offset() const;

 private:
  int current_;
};

}  // namespace vizo
