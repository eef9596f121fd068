#include "app/ClipRange.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/NumText.h"

namespace vizo {
namespace {

constexpr double kBefore = 10.0;
constexpr double kAfter = 20.0;

// A plain decimal number without sign or exponent: digits with at most one point.
std::optional<double> PlainNumber(std::string_view text) {
  if (text.empty() || text == ".") return std::nullopt;
  double whole = 0.0;
  double scale = 0.0;
  for (const char c : text) {
    if (c == '.') {
      if (scale != 0.0) return std::nullopt;
      scale = 1.0;
    } else if (c >= '0' && c <= '9') {
      if (scale == 0.0) {
        whole = whole * 10 + (c - '0');
      } else {
        scale /= 10;
        whole += (c - '0') * scale;
      }
    } else {
      return std::nullopt;
    }
  }
  return whole;
}

// Whether next holds the cameras entry does: the same, or for a camera that writes the rear
// picture into files of its own, the front one's alone (a rear file gone or never written).
bool SameCameras(const RecEntry& entry, const RecEntry& next) {
  if (entry.camera == next.camera) return true;
  return (!entry.rearFile.empty() && next.camera == CameraSide::Front) ||
         (entry.camera == CameraSide::Front && !next.rearFile.empty());
}

}  // namespace

std::optional<std::size_t> NextRecordingOfTrip(const std::vector<RecEntry>& table, std::size_t entry) {
  if (entry >= table.size()) return std::nullopt;
  const RecEntry& self = table[entry];
  if (self.start == kNoStart) return std::nullopt;
  std::optional<std::size_t> next;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const RecEntry& other = table[i];
    if (i == entry || other.start == kNoStart || other.start <= self.start || other.folderPrefix != self.folderPrefix ||
        other.kind != self.kind || other.family != self.family || !SameCameras(self, other)) {
      continue;
    }
    if (!next || other.start < table[*next].start) next = i;
  }
  return next;
}

ClipSpan DefaultClipSpan(int currentSecond, int duration, bool goesOn) {
  ClipSpan span{std::max(0.0, currentSecond - kBefore), currentSecond + kAfter};
  if (duration > 0 && !goesOn) span.to = std::min<double>(span.to, duration);
  return span;
}

std::optional<double> ParseClipTime(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const std::size_t colon = text.find(':', at);
    parts.push_back(text.substr(at, colon == std::string_view::npos ? std::string_view::npos : colon - at));
    if (colon == std::string_view::npos) break;
    at = colon + 1;
  }
  if (parts.size() > 3) return std::nullopt;
  double seconds = 0.0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    // Only the seconds may have a fraction; every field after the first stays below 60.
    if (!last && parts[i].find('.') != std::string_view::npos) return std::nullopt;
    const auto value = PlainNumber(parts[i]);
    if (!value || (i > 0 && *value >= 60.0)) return std::nullopt;
    seconds = seconds * 60 + *value;
  }
  return seconds;
}

std::string FormatClipTime(double seconds) {
  const long long tenths = std::llround(std::max(seconds, 0.0) * 10);
  const long long whole = tenths / 10;
  std::string text =
      whole >= 3600 ? FormatInt(whole / 3600) + ':' + FormatInt(whole / 60 % 60, 2) : FormatInt(whole / 60);
  text += ':' + FormatInt(whole % 60, 2);
  if (tenths % 10) text += '.' + FormatInt(tenths % 10);
  return text;
}

std::string ClipFileName(std::string_view baseName, ClipSpan span) {
  return std::string(baseName) + '_' + FormatInt(std::llround(std::floor(span.from))) + '-' +
         FormatInt(std::llround(std::ceil(span.to))) + ".mp4";
}

}  // namespace vizo
