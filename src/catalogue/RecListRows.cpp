#include "catalogue/RecListRows.h"

#include <array>

#include "catalogue/CameraNames.h"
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

// year, month, day, hour, minute, second as the row shows them.
std::string RowTime(const std::array<std::string, 6>& p, int languageIndex) {
  return p[0] + "." + p[1] + "." + p[2] + " - " + p[3] + std::string(kTimeUnits.hour.in(languageIndex)) + p[4] +
         std::string(kTimeUnits.minute.in(languageIndex)) + p[5] + std::string(kTimeUnits.second.in(languageIndex));
}

}  // namespace

std::string RecRowText(const RecEntry& entry, int languageIndex, int timeOffsetSeconds) {
  std::string text = std::to_string(entry.kind);
  const std::u32string base = DecodeUtf8Lossless(entry.baseName);
  const StampPlaces* at = PlacesFor(base);
  const bool own = entry.family == CameraFamily::Vizo;
  if (entry.start != kNoStart && (!own || timeOffsetSeconds != 0)) {
    // "YYYY-MM-DD hh:mm:ss" of the moved start, cut into the row's parts.
    const std::string clock = FormatWallClock(entry.start + timeOffsetSeconds);
    const bool longYear = !own || (at && at->yearLength == 4);
    return text + RowTime({clock.substr(longYear ? 0 : 2, longYear ? 4 : 2), clock.substr(5, 2), clock.substr(8, 2),
                           clock.substr(11, 2), clock.substr(14, 2), clock.substr(17, 2)},
                          languageIndex);
  }
  if (!at) return text + entry.baseName;
  const auto part = [&base](int from, int length) {
    return EncodeUtf8Lossless(
        std::u32string_view(base).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(length)));
  };
  return text + RowTime({part(at->year, at->yearLength), part(at->month, 2), part(at->day, 2), part(at->hour, 2),
                         part(at->minute, 2), part(at->second, 2)},
                        languageIndex);
}

std::string RecTitleText(const RecEntry& entry, int timeOffsetSeconds) {
  if (entry.start == kNoStart) return entry.Title();
  // A Garmin's names count files and hold no time: its title gives the time even without an offset.
  if (timeOffsetSeconds == 0 && entry.family != CameraFamily::Garmin) return entry.Title();
  return entry.Title() + " (" + FormatWallClock(entry.start + timeOffsetSeconds) + ")";
}

RecListFill FillRecList(std::span<const RecEntry> table, const std::array<bool, 3>& kindListed, bool ascending,
                        int currentEntry, int languageIndex, int timeOffsetSeconds) {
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
      fill.selectedPosition = static_cast<int>(fill.rows.size());
      data = kRowPlaying;
    }
    fill.rows.push_back({RecRowText(entry, languageIndex, timeOffsetSeconds), data});
    fill.indexList.push_back(index);
  }
  if (fill.rows.empty()) fill.rows.push_back({std::string(), kRowEmpty});
  return fill;
}

}  // namespace vizo
