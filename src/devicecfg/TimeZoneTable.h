#pragma once
// Names of the whole-hour time zones from GMT-12 to GMT+13 in the UI languages, and the
// zone line the configuration dialog shows.

#include <string>
#include <string_view>

namespace vizo {

inline constexpr int kMinZoneOffset = -12;
inline constexpr int kMaxZoneOffset = 13;

// The zone's name in the UI language (column of the text tables); empty for an offset
// outside -12 ... +13 or a column without names.
std::string_view ZoneName(int offset, int languageIndex);

// "%+03d": "+09", "-05", "+00" - what a choice in the picker stores.
std::string ZoneOffsetText(int offset);

// "[GMT +09:00] Asia / Seoul"; an offset without a name gives "[GMT +20:00]".
std::string ZoneLineText(int offset, int languageIndex);

// The picker's button caption: "● " followed by the zone line.
std::string ZoneButtonCaption(int offset, int languageIndex);

}  // namespace vizo
