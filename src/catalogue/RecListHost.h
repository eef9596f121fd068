#pragma once
// What the recording list panel asks of the window that holds it: the recording table of the
// loaded card, the kind and order buttons, the hidden index list, and the playback commands a
// row or a key of the panel starts. The main window implements it; tests use a fake.

#include <string>
#include <vector>

#include "catalogue/RecEntry.h"

namespace vizo {

class IRecListHost {
 public:
  virtual ~IRecListHost() = default;

  // The card folder being loaded or loaded ("…/", as chosen).
  virtual const std::string& CardFolder() const = 0;
  // The recording table in ascending RecId order; replaced wholesale after every scan.
  virtual const std::vector<RecEntry>& RecordingTable() const = 0;
  virtual void SetRecordingTable(std::vector<RecEntry> table) = 0;

  // Whether a kind (kKindNormal, kKindEvent, kKindParking) is listed: its "check" button shows.
  virtual bool KindListed(int kind) const = 0;
  // Whether the "asc" order button shows (rows in ascending RecId order).
  virtual bool AscendingOrder() const = 0;
  // Recording-table index of the open recording, -1 when none.
  virtual int CurrentEntry() const = 0;
  // The card's time offset in seconds, which moves every row's time.
  virtual int TimeOffsetSeconds() const { return 0; }

  // The result of a fill: the hidden index list (table index of every visible row, in row order)
  // and the row of the open recording (-1 when it is not listed), which becomes the selected
  // position.
  virtual void SetIndexList(const std::vector<int>& indexList, int selectedPosition) = 0;
  virtual int SelectedPosition() const = 0;

  // A row was selected (single click, arrow keys): remember and select it, open nothing.
  virtual void HighlightRow(int position) = 0;
  // A row was opened (double click, Enter on another row than the open one).
  virtual void SelectRecording(int position) = 0;
  // Enter on the row that is already open: switch the full-screen camera or go full screen.
  virtual void EnterOnOpenRow() = 0;
  // Space: pause while playing, otherwise play.
  virtual void PlayOrPause() = 0;
  // Escape: leave full screen when it shows.
  virtual void EscapeFullScreen() = 0;
  // Keys 1 and 2.
  virtual void ToggleMirror(int camera) = 0;
  // A right click on a row with a recording, at a global screen position: its export menu.
  virtual void OpenRowMenu(int /*position*/, int /*globalX*/, int /*globalY*/) {}
};

}  // namespace vizo
