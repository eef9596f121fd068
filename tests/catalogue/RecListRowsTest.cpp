/*
 * The row logic behind the list panel is tested here as plain functions, without a window.
 * RecRowText turns a recording's name and kind into one line of text. FillRecList applies filter,
 * order and current entry to a table and returns the rows, the matching table indexes, the list to
 * show and the marked position together. The checks hold these parts against each other, since row
 * n and index n must always mean the same recording.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecTables.h"
#include "catalogue/RecListRows.h"

namespace vizo {
namespace {

using test::Entry;
using test::MinuteTable;

struct RowTextCase {
  // Printed when a case fails, to tell which name form broke.
  const char* what;
  const char* baseName;
  // The kind becomes the first digit of the expected text, ahead of the date.
  std::int8_t kind;
  int language;
  const char* text;
};

// Every digit of the stamp differs, so a field taken from the wrong place shows.
const RowTextCase kRowTexts[] = {
    {"16, H form", "H240517_083951_N", kKindNormal, 1, "024.05.17 - 08h39m51s"},
    {"16", "240517_083951_EF", kKindEvent, 1, "124.05.17 - 08h39m51s"},
    {"18", "20240517_083951_PF", kKindParking, 1, "224.05.17 - 08h39m51s"},
    {"18 starting with H is not the H form", "H0240517_083951_IF", kKindNormal, 1, "024.05.17 - 08h39m51s"},
    {"25: four-digit year", "EVT_2024_05_17_08_39_51_F", kKindEvent, 1, "12024.05.17 - 08h39m51s"},
    {"8: the name itself", "00012345", kKindNormal, 1, "000012345"},
    {"19: the name itself", "20240517_083951_NFX", kKindParking, 1, "220240517_083951_NFX"},
    {"Korean", "20240517_083951_IF", kKindNormal, 0, "024.05.17 - 08시39분51초"},
    {"short English", "20240517_083951_IF", kKindNormal, 2, "024.05.17 - 08h39m51s"},
    {"Chinese", "20240517_083951_IF", kKindNormal, 3, "024.05.17 - 08时39分51秒"},
    {"Russian", "20240517_083951_IF", kKindNormal, 4, "024.05.17 - 08Ч39М51С"},
    {"positions count characters, not bytes", "Ж40517_083951_IF", kKindNormal, 1, "0Ж4.05.17 - 08h39m51s"},
};

TEST(RecListRowsTest, RowTextByNameLengthAndLanguage) {
  // The length of the name in characters decides where the date and time are read. The name
  // starting with Ж has 16 characters but 17 bytes, so counting bytes would miss its form and
  // shift every field.
  for (const RowTextCase& c : kRowTexts) {
    EXPECT_EQ(RecRowText(Entry(c.baseName, c.kind), c.language), c.text) << c.what;
  }
}

constexpr std::array<bool, 3> kAllKinds{true, true, true};

TEST(RecListRowsTest, ScrollBarListFromTwelveRecordingsWhateverIsListed) {
  // The change comes between 11 and 12 table entries. The parking-only fill keeps two rows,
  // entries 4 and 9, yet still gets the scrolled list, because the table is counted before
  // filtering.
  EXPECT_EQ(FillRecList(MinuteTable(11), kAllKinds, true, -1, 1).listId, kRecListShortId);
  EXPECT_EQ(FillRecList(MinuteTable(12), kAllKinds, true, -1, 1).listId, kRecListScrolledId);
  const RecListFill parkingOnly = FillRecList(MinuteTable(12), {false, false, true}, true, -1, 1);
  EXPECT_EQ(parkingOnly.listId, kRecListScrolledId);
  EXPECT_EQ(parkingOnly.indexList, (std::vector<int>{4, 9}));
}

TEST(RecListRowsTest, OrderAndFilter) {
  const std::vector<RecEntry> table = MinuteTable(7);
  const RecListFill up = FillRecList(table, {true, false, true}, true, -1, 1);
  EXPECT_EQ(up.indexList, (std::vector<int>{0, 1, 3, 4, 6}));
  const RecListFill down = FillRecList(table, {true, false, true}, false, -1, 1);
  // Descending order is the exact reverse of the filtered ascending list. The events, entries 2
  // and 5, are missing from both.
  EXPECT_EQ(down.indexList, (std::vector<int>{6, 4, 3, 1, 0}));
  ASSERT_EQ(down.rows.size(), down.indexList.size());
  for (std::size_t row = 0; row < down.rows.size(); ++row) {
    EXPECT_EQ(down.rows[row].text, RecRowText(table[static_cast<std::size_t>(down.indexList[row])], 1));
    // With -1 as the current entry no row may be marked as playing.
    EXPECT_EQ(down.rows[row].data, kRowOrdinary);
  }
}

TEST(RecListRowsTest, CurrentEntryIsMarkedWhereItIsListed) {
  const std::vector<RecEntry> table = MinuteTable(7);
  const RecListFill down = FillRecList(table, kAllKinds, false, 5, 1);
  // Entry 5 of seven, newest first, stands in row 6 - 5 = 1.
  EXPECT_EQ(down.selectedPosition, 1);
  EXPECT_EQ(down.rows[1].data, kRowPlaying);
  int playing = 0;
  // Each comparison adds 0 or 1, so the sum shows that no second row carries the mark.
  for (const RecListRow& row : down.rows) playing += row.data == kRowPlaying;
  EXPECT_EQ(playing, 1);

  const RecListFill filteredOut = FillRecList(table, {true, false, true}, true, 5, 1);  // entry 5 is an event
  EXPECT_EQ(filteredOut.selectedPosition, -1);
  for (const RecListRow& row : filteredOut.rows) EXPECT_EQ(row.data, kRowOrdinary);
}

TEST(RecListRowsTest, NothingListedGivesOneEmptyRow) {
  // Two ways to list nothing: a table without entries, and three entries of which none is a
  // parking recording. In the second the current entry 0 exists but is filtered out, so the
  // position must still be -1.
  for (const RecListFill& fill :
       {FillRecList({}, kAllKinds, true, -1, 1), FillRecList(MinuteTable(3), {false, false, true}, true, 0, 1)}) {
    ASSERT_EQ(fill.rows.size(), 1u);
    EXPECT_EQ(fill.rows[0].text, "");
    EXPECT_EQ(fill.rows[0].data, kRowEmpty);
    // The empty row has no index, so here alone there are more rows than indexes. Code that looks
    // up a recording by row must allow for that.
    EXPECT_TRUE(fill.indexList.empty());
    EXPECT_EQ(fill.selectedPosition, -1);
  }
}

}  // namespace
}  // namespace vizo
