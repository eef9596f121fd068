#include "app/CardTimeOffset.h"

#include <cstdlib>

#include "app/IniFile.h"
#include "app/ViewerSettings.h"
#include "platform/NumText.h"

namespace vizo {
namespace {

// FNV-1a, 64 bits: stable across runs and builds, which std::hash is not.
std::uint64_t Fnv1a(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

bool AllDigits(std::string_view text) {
  if (text.empty() || text.size() > 6) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::string CardTimeOffsetKey(std::string_view cardFolder) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string key = "TIME_OFFSET_";
  const std::uint64_t hash = Fnv1a(cardFolder);
  for (int shift = 60; shift >= 0; shift -= 4) key += kHex[(hash >> shift) & 0xf];
  return key;
}

int LoadCardTimeOffset(const std::filesystem::path& settingsFile, std::string_view cardFolder) {
  const auto text = IniFile::Load(settingsFile).Get(kSettingsSection, CardTimeOffsetKey(cardFolder));
  if (!text) return 0;
  return ParseTimeOffset(*text).value_or(0);
}

bool SaveCardTimeOffset(const std::filesystem::path& settingsFile, std::string_view cardFolder, int seconds) {
  if (std::abs(seconds) > kMaxTimeOffsetSeconds) return false;
  return WriteViewerSetting(settingsFile, CardTimeOffsetKey(cardFolder), FormatInt(seconds));
}

std::optional<int> ParseTimeOffset(std::string_view text) {
  int sign = 1;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    sign = text[0] == '-' ? -1 : 1;
    text.remove_prefix(1);
  }
  // Plain seconds, or h:mm[:ss].
  long long seconds = 0;
  int fields = 0;
  while (true) {
    const std::size_t colon = text.find(':');
    const std::string_view field = text.substr(0, colon);
    if (!AllDigits(field) || (fields > 0 && field.size() != 2) || fields > 2) return std::nullopt;
    const long long value = std::atoll(std::string(field).c_str());
    if (fields > 0 && value > 59) return std::nullopt;
    seconds = seconds * 60 + value;
    ++fields;
    if (colon == std::string_view::npos) break;
    text.remove_prefix(colon + 1);
  }
  if (fields == 2) seconds *= 60;  // h:mm
  if (seconds > kMaxTimeOffsetSeconds) return std::nullopt;
  return static_cast<int>(sign * seconds);
}

std::optional<int> ParseTimeOffsetField(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  std::string field(text);
  // U+2212 MINUS SIGN, which a keyboard layout or a pasted time may give.
  static constexpr std::string_view kMinusSign = "\xE2\x88\x92";
  if (field.starts_with(kMinusSign)) field.replace(0, kMinusSign.size(), "-");
  if (field.find(':') == std::string::npos) field += ":00";
  return ParseTimeOffset(field);
}

std::string FormatTimeOffset(int seconds) {
  const int magnitude = std::abs(seconds);
  return std::string(seconds < 0 ? "-" : "+") + std::to_string(magnitude / 3600) + ":" +
         FormatInt(magnitude / 60 % 60, 2) + ":" + FormatInt(magnitude % 60, 2);
}

std::int64_t ShiftedStart(std::int64_t start, int offsetSeconds) {
  return start == INT64_MIN ? start : start + offsetSeconds;
}

}  // namespace vizo
