#pragma once
// The per-card time offset: cameras name their files by their own clock, which may be off or
// in another zone than the user's. The offset moves the times the list, the title and the
// report show; it is kept in the viewer's settings under a key made from a hash of the card
// folder, so no folder name goes into the settings file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vizo {

inline constexpr int kMaxTimeOffsetSeconds = 24 * 60 * 60;

// "TIME_OFFSET_" + 16 hexadecimal digits of the card folder's hash ("…/" as the viewer holds it).
std::string CardTimeOffsetKey(std::string_view cardFolder);

// The card's offset in seconds; 0 when none is stored or the stored one is not valid.
int LoadCardTimeOffset(const std::filesystem::path& settingsFile, std::string_view cardFolder);
// Stores it (0 included); false when it is out of range or the file could not be written.
bool SaveCardTimeOffset(const std::filesystem::path& settingsFile, std::string_view cardFolder, int seconds);

// "+2:00", "-0:30", "+1:02:03", "90" (seconds) -> seconds; nothing when the text is not an
// offset or it is beyond a day either way.
std::optional<int> ParseTimeOffset(std::string_view text);
// What a user types into the window's offset field, which is in hours: "+2", "-0:30",
// "1:02:03", with blanks around it and the typographic minus taken; a bare number is hours
// there, not seconds. Nothing when it is not such an offset or it is beyond a day either way.
std::optional<int> ParseTimeOffsetField(std::string_view text);
// "+2:00:00" / "-0:30:00".
std::string FormatTimeOffset(int seconds);

// A start time moved by the offset; kNoStart-like values (INT64_MIN) stay as they are.
std::int64_t ShiftedStart(std::int64_t start, int offsetSeconds);

}  // namespace vizo
