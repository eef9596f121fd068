/*
 * Stands in for the host behind IRecListHost, so list code can be driven without a window. Tests
 * set the public fields that the getters answer from, and afterwards read the fields and the call
 * log. Table and index list updates are stored as state, while row, playback and view commands are
 * only logged.
 */
#pragma once
// The main window's side of the list panel, reduced to state and a log of the calls made.

#include "catalogue/RecListHost.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vizo::test {

class CFakeRecListHost : public IRecListHost {
 public:
  const std::string& CardFolder() const override { return cardFolder; }
  const std::vector<RecEntry>& RecordingTable() const override { return table; }
  void SetRecordingTable(std::vector<RecEntry> newTable) override {
    table = std::move(newTable);
    ++tablesSet;
    // Applied after the table is replaced, so the current entry can change within this call; when
    // unset, currentEntry keeps its old value even though the table is new.
    if (currentEntryOnNewTable) currentEntry = *currentEntryOnNewTable;
  }
  // kind must be 0, 1 or 2, as the index is not range checked.
  bool KindListed(int kind) const override { return listed[static_cast<std::size_t>(kind)]; }
  bool AscendingOrder() const override { return ascending; }
  int CurrentEntry() const override { return currentEntry; }
  void SetIndexList(const std::vector<int>& list, int position) override {
    indexList = list;
    selectedPosition = position;
  }
  int SelectedPosition() const override { return selectedPosition; }
  // Logs the call with its argument, so HighlightRow(2) adds "HighlightRow 2"; selectedPosition
  // stays as it was.
  void HighlightRow(int position) override { calls.push_back("HighlightRow " + std::to_string(position)); }
  void SelectRecording(int position) override { calls.push_back("SelectRecording " + std::to_string(position)); }
  void EnterOnOpenRow() override { calls.push_back("EnterOnOpenRow"); }
  void PlayOrPause() override { calls.push_back("PlayOrPause"); }
  void EscapeFullScreen() override { calls.push_back("EscapeFullScreen"); }
  void ToggleMirror(int camera) override { calls.push_back("ToggleMirror " + std::to_string(camera)); }

  std::string cardFolder;
  std::vector<RecEntry> table;
  int tablesSet = 0;
  std::array<bool, 3> listed{true, true, true};
  bool ascending = true;
  int currentEntry = -1;
  std::optional<int> currentEntryOnNewTable;  // what taking a new table makes the current entry
  std::vector<int> indexList;
  int selectedPosition = -1;
  std::vector<std::string> calls;
};

}  // namespace vizo::test
