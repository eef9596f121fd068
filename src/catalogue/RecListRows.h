#pragma once
// What the recording list shows: one row per listed recording (a kind digit, then the date and
// time in a short form), which of the panel's two lists shows them, and the link from every row
// back to its recording-table index.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "catalogue/RecEntry.h"

namespace vizo {

// The panel's two lists: one without a scroll bar for a short table, one with a scroll bar.
inline constexpr int kRecListShortId = 1031;
inline constexpr int kRecListScrolledId = 1033;
// From this many recordings in the table the list with the scroll bar is used, however many of
// them the kind filter lets through, so the list does not change under the user's hand when a
// kind is switched on or off.
inline constexpr std::size_t kRecListScrolledFrom = 12;

// Item data of a row: how the icon list draws it.
inline constexpr int kRowOrdinary = 0;
inline constexpr int kRowPlaying = 1;  // the open recording, drawn in white
inline constexpr int kRowEmpty = -1;   // the single row of an empty list, drawn as nothing

// The row of one recording: its kind digit, then "YY.MM.DD - hhHmmMssS" with the hour, minute
// and second units of the language (four-digit year for the long names), or the base name
// itself for names that carry no date in a known place. Other cameras' rows show their start
// with a four-digit year; a card's time offset moves every row's time.
std::string RecRowText(const RecEntry& entry, int languageIndex, int timeOffsetSeconds = 0);

// The title of an open recording: "%s.%s", and when the card has a time offset (or the name
// holds no time, as a Garmin's), the moved start after it.
std::string RecTitleText(const RecEntry& entry, int timeOffsetSeconds);

struct RecListRow {
  std::string text;  // empty only for the empty row
  int data = kRowOrdinary;
};

struct RecListFill {
  int listId = kRecListShortId;
  std::vector<RecListRow> rows;  // never empty: nothing listed gives one empty row
  std::vector<int> indexList;    // recording-table index of every listed row, in row order
  int selectedPosition = -1;     // row of the current entry, -1 when it is not listed
};

// The rows for the table (ascending RecId order) with the kinds listed (indexed by RecKind),
// walked forwards or backwards; the current entry's row is marked as playing.
RecListFill FillRecList(std::span<const RecEntry> table, const std::array<bool, 3>& kindListed, bool ascending,
                        int currentEntry, int languageIndex, int timeOffsetSeconds = 0);

}  // namespace vizo
