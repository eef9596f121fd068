#pragma once
// The recording list panel: a child area of the main window that scans the card, shows the
// recording table as one row per recording (kind icon, date and time), filtered by kind and
// ordered as the main window's buttons say, marks the playing row, and hands the user's choice
// of a row and the panel's keys to the main window through IRecListHost.

#include "catalogue/RecEntry.h"
#include "platform/WndBase.h"
#include "skin/SkinContext.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

class QListWidgetItem;

namespace vizo {

class CIconListBox;
class CSkinScrollWnd;
class IRecListHost;

class CRecListDlg : public CWndBase {
  Q_OBJECT
 public:
  static constexpr int kWidth = 198, kHeight = 234;
  static constexpr int kScrollSkin = 2002;
  static constexpr int kNormalIcons = 2010, kEventIcons = 2219, kParkingIcons = 2220;

  CRecListDlg(QWidget* mainWindow, IRecListHost* host, SkinContext context);
  ~CRecListDlg() override;

  // Scans the host's card folder on a worker thread while the windows keep painting, hands the
  // new table to the host and refills the list in the host's order. Returns the table's count.
  int LoadRecordings();
  bool IsLoading() const { return loading_; }

  // Rebuilds the rows from the host's table, kinds and current entry, then gives the host the
  // index list and the selected position.
  void FillList(bool ascending);

  // Makes the row the visible list's selection (-1 clears it); the host is not told.
  void SetSelection(int row);
  // 0 ordinary, 1 playing (white text), -1 the empty row; the row is redrawn at once.
  void SetItemData(int row, int data);
  // The card is gone: the visible list holds just the empty row.
  void ShowNothing();

  CIconListBox* VisibleList() const { return visible_; }
  CIconListBox* List(int id) const;
  // Rows of the visible list, the empty row included.
  int RowCount() const;

  // A child panel never closes itself: Escape belongs to the main window's full screen.
  void reject() override {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // What the rows depend on besides the table.
  struct FillInputs {
    std::array<bool, 3> kindListed;
    bool ascending;
    int currentEntry;
    int languageIndex;
    int timeOffset;
    bool operator==(const FillInputs&) const = default;
  };
  // The rows of a fill, made without touching a widget, so a scan can make them on its thread.
  struct PreparedRows {
    int listId = 0;
    std::vector<std::unique_ptr<QListWidgetItem>> items;
    std::vector<int> indexList;
    int selectedPosition = -1;
  };

  CIconListBox* MakeList(int id);
  FillInputs Inputs(bool ascending) const;
  static PreparedRows PrepareRows(std::span<const RecEntry> table, const FillInputs& inputs);
  void ShowRows(PreparedRows rows);
  enum class KeyUse {
    NotOurs,  // not a key of the panel
    PassOn,   // acted on; the focused list still gets it
    UsedUp,   // acted on and ends here
  };
  KeyUse HandleKey(const QKeyEvent& event);
  bool RowHasText(int row) const;
  void ClearLists();
  void OnRowSelected(CIconListBox* list, int row);
  void OnRowOpened(CIconListBox* list, int row);

  IRecListHost* host_;
  SkinContext context_;
  CIconListBox* short_ = nullptr;
  CIconListBox* scrolled_ = nullptr;
  CSkinScrollWnd* scrolledFrame_ = nullptr;
  CIconListBox* visible_ = nullptr;
  bool loading_ = false;
  bool quiet_ = false;  // set while the panel changes a list itself: no notifications to the host
};

}  // namespace vizo
