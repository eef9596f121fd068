/*
 * Builds the rows of the recording list and the text each row shows. FillRecList walks the table
 * in the wanted direction, passes over the kinds that are not listed and asks RecRowText for the
 * text of the rest. RecRowText finds the date digits by the length of the base name. Nothing is
 * kept between calls, so a change of table, kinds, order, language or open recording needs a new
 * fill.
 */
#include "catalogue/RecListRows.h"

#include "platform/Utf.h"
#include "texts/WindowTexts.h"

namespace vizo {
namespace {

// Where the date and time digits stand in a base name (positions in characters).
struct StampPlaces {
  int year, yearLength, month, day, hour, minute, second;
};

constexpr StampPlaces kShortH{1, 2, 3, 5, 8, 10, 12};  // H130101_120000_N
constexpr StampPlaces kShort{0, 2, 2, 4, 7, 9, 11};    // 130101_120000_I
constexpr StampPlaces kMiddle{2, 2, 4, 6, 9, 11, 13};  // 20130101_120000_IF
constexpr StampPlaces kLong{4, 4, 9, 12, 15, 18, 21};  // REC_2013_01_01_12_00_00_F

const StampPlaces* PlacesFor(std::u32string_view base) {
  // The length counts characters, not bytes. Only 16 needs the first letter too, because a leading
  // H moves every digit one place on.
  switch (base.size()) {
    case 16:
      return base.front() == U'H' ? &kShortH : &kShort;
    case 18:
      return &kMiddle;
    case 25:
      return &kLong;
    default:
      return nullptr;
  }
}

}  // namespace

std::string RecRowText(const RecEntry& entry, int languageIndex) {
  std::string text = std::to_string(entry.kind);
  const std::u32string base = DecodeUtf8Lossless(entry.baseName);
  const StampPlaces* at = PlacesFor(base);
  if (!at) return text + entry.baseName;
  const auto part = [&base](int from, int length) {
    return EncodeUtf8Lossless(
        std::u32string_view(base).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(length)));
  };
  // The kind digit stands directly before the year: kind 1 with 20130101_120000_IF starts
  // "113.01.01 - 12".
  text += part(at->year, at->yearLength) + "." + part(at->month, 2) + "." + part(at->day, 2) + " - ";
  text += part(at->hour, 2) + std::string(kTimeUnits.hour.in(languageIndex));
  text += part(at->minute, 2) + std::string(kTimeUnits.minute.in(languageIndex));
  text += part(at->second, 2) + std::string(kTimeUnits.second.in(languageIndex));
  return text;
}

RecListFill FillRecList(std::span<const RecEntry> table, const std::array<bool, 3>& kindListed, bool ascending,
                        int currentEntry, int languageIndex) {
  RecListFill fill;
  fill.listId = table.size() < kRecListScrolledFrom ? kRecListShortId : kRecListScrolledId;
  const int count = static_cast<int>(table.size());
  for (int step = 0; step < count; ++step) {
    const int index = ascending ? step : count - 1 - step;
    const RecEntry& entry = table[static_cast<std::size_t>(index)];
    if (entry.kind < 0 || entry.kind >= static_cast<int>(kindListed.size()) ||
        !kindListed[static_cast<std::size_t>(entry.kind)]) {
      continue;
    }
    int data = kRowOrdinary;
    if (index == currentEntry) {
      // Taken before the row is added, so it is the index the row will get: after two listed rows
      // it is 2.
      fill.selectedPosition = static_cast<int>(fill.rows.size());
      data = kRowPlaying;
    }
    fill.rows.push_back({RecRowText(entry, languageIndex), data});
    fill.indexList.push_back(index);
  }
  // The empty row gets no entry in indexList, so here rows is longer than indexList.
  if (fill.rows.empty()) fill.rows.push_back({std::string(), kRowEmpty});
  return fill;
}

}  // namespace vizo
