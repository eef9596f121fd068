#pragma once
// A small modal list of skinned rows, one of them highlighted as the current choice; a click
// on a row chooses it and closes the list, Escape closes it without a choice and Enter does
// nothing. The time zone and device language pickers are built on it.

#include <QString>
#include <vector>

#include "platform/WndBase.h"
#include "skin/SkinContext.h"

namespace vizo {

class CxSkinButton;

class CPickerListDlg : public CWndBase {
  Q_OBJECT
 public:
  static constexpr int kRowX = 10, kRowY = 10, kRowWidth = 260, kRowHeight = 20;
  static constexpr int kBackground = 2538;

  struct Row {
    int id;
    QString caption;
    bool current;
  };

  // Where the list opens against its owner: its right edge rightInset pixels left of the
  // owner's, its top height / aboveMiddleDivisor above the owner's middle.
  struct Placement {
    int rightInset;
    int aboveMiddleDivisor;
  };

  // size: the window's size; an empty size takes the background picture's.
  CPickerListDlg(QWidget* owner, const SkinContext& context, const std::vector<Row>& rows, QSize size,
                 Placement placement);

  // The row chosen with a click, or -1 when the list was closed without a choice.
  int ChosenRow() const { return chosen_; }
  CxSkinButton* RowButton(int row) const { return buttons_.at(static_cast<std::size_t>(row)); }
  int RowCount() const { return static_cast<int>(buttons_.size()); }

  void OnCommand(int id) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Placement placement_;
  std::vector<CxSkinButton*> buttons_;
  int chosen_ = -1;
};

}  // namespace vizo
