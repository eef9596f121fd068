/*
 * Turns a whole-hour offset and a language column into the zone texts, each built on simpler ones:
 * ZoneButtonCaption prefixes ZoneLineText, which joins ZoneOffsetText and ZoneName. The names sit
 * in a table indexed by offset, so the order of its rows carries the meaning.
 */
#include "devicecfg/TimeZoneTable.h"

#include <cstdlib>

#include "platform/NumText.h"
#include "texts/LangTexts.h"

namespace vizo {
namespace {

// Rows from GMT-12 to GMT+13; columns as the UI text tables.
constexpr LangTexts kZoneNames[] = {
    {{"Pacific / Kwajalein", "Pacific / Kwajalein", "", "", "Тихий океан / Кваджалейн", ""}},
    {{"Pacific / Midway", "Pacific / Midway", "", "", "Тихий океан / Центральный пояс", ""}},
    {{"US / Hawaii", "US / Hawaii", "", "", "США / Гавайи", ""}},
    {{"US / Alaska", "US / Alaska", "", "", "США / Аляска", ""}},
    {{"US / Pacific", "US / Pacific", "", "", "США / Тихоокеанский пояс", ""}},
    {{"US / Mountain", "US / Mountain", "", "", "США / Горный пояс", ""}},
    {{"US / Central", "US / Central", "", "", "США / Центральный пояс", ""}},
    {{"US / Eastern", "US / Eastern", "", "", "США / Восточный пояс", ""}},
    {{"Canada / Atlantic", "Canada / Atlantic", "", "", "Канада / Атлантический пояс", ""}},
    {{"America / Buenos Aires", "America / Buenos Aires", "", "", "Америка / Буэнос-Айрес", ""}},
    {{"America / Fernando de Noronha", "America / Fernando de Noronha", "", "", "Америка / Фернанду-ди-Норонья", ""}},
    {{"Atlantic/Azores", "Atlantic / Azores", "", "", "Атлантика / Азорские острова", ""}},
    {{"Europe / London", "Europe / London", "", "", "Европа / Лондон", ""}},
    {{"Europe / Berlin", "Europe / Berlin", "", "", "Европа / Берлин", ""}},
    {{"Europe / Athens", "Europe / Athens", "", "", "Европа / Афины", ""}},
    {{"Europe / Moscow", "Europe / Moscow", "", "", "Европа / Москва", ""}},
    {{"Asia / Muscat", "Asia / Muscat", "", "", "Азия / Мускат", ""}},
    {{"Asia / Karachi", "Asia / Karachi", "", "", "Азия / Карачи", ""}},
    {{"Asia / Dhaka", "Asia / Dhaka", "", "", "Азия / Дакка", ""}},
    {{"Asia / Bangkok", "Asia / Bangkok", "", "", "Азия / Бангкок", ""}},
    {{"Asia / Beijing", "Asia / Beijing", "", "", "Азия / Тайбэй", ""}},
    {{"Asia / Seoul", "Asia / Seoul", "", "", "Азия / Сеул", ""}},
    {{"Australia / Brisbane", "Australia / Brisbane", "", "", "Австралия / Брисбен", ""}},
    {{"Asia / Magadan", "Asia / Magadan", "", "", "Азия / Магадан", ""}},
    {{"Pacific / Fiji", "Pacific / Fiji", "", "", "Тихий окен / Фиджи", ""}},
    {{"Nukualofa", "Nukualofa", "", "", "Нукуалофа", ""}},
};
// 13 - (-12) + 1 = 26 rows. Changing a limit without the table stops the build instead of letting
// ZoneName index past the end; two swapped rows would go unnoticed.
static_assert(std::size(kZoneNames) == kMaxZoneOffset - kMinZoneOffset + 1);

}  // namespace

std::string_view ZoneName(int offset, int languageIndex) {
  // Keeps the index below within the table; ZoneLineText relies on the empty result for offsets
  // that have no name.
  if (offset < kMinZoneOffset || offset > kMaxZoneOffset) return {};
  // Offset -12 is row 0, and 9 is row 21, "Asia / Seoul".
  return kZoneNames[offset - kMinZoneOffset].in(languageIndex);
}

std::string ZoneOffsetText(int offset) {
  // Widened before taking the absolute value, because the lowest int has no positive counterpart
  // in int.
  const long long magnitude = std::llabs(static_cast<long long>(offset));
  // The sign is put on separately, so the padding to two digits applies to the magnitude alone: -5
  // becomes "-" and "05", and 0 takes the plus.
  return (offset < 0 ? "-" : "+") + FormatInt(magnitude, 2);
}

std::string ZoneLineText(int offset, int languageIndex) {
  std::string line = "[GMT " + ZoneOffsetText(offset) + ":00]";
  const std::string_view name = ZoneName(offset, languageIndex);
  // Without a name the separating space is left out too, so the line ends at the bracket.
  if (!name.empty()) {
    line += ' ';
    line += name;
  }
  return line;
}

std::string ZoneButtonCaption(int offset, int languageIndex) { return "● " + ZoneLineText(offset, languageIndex); }

}  // namespace vizo
