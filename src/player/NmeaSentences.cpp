#include "player/NmeaSentences.h"

#include <charconv>
#include <string>
#include <vector>

#include "player/ByteFields.h"

namespace vizo {
namespace {

constexpr double kKmPerKnot = 1.852;

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where "xxRMC," (two capital letters of the talker) starts, from 'from' on.
std::size_t FindSentence(std::string_view text, std::string_view kind, std::size_t from = 0) {
  for (std::size_t at = text.find(kind, from); at != std::string_view::npos; at = text.find(kind, at + 1)) {
    if (at >= 2 && IsUpper(text[at - 2]) && IsUpper(text[at - 1]) && at + kind.size() < text.size() &&
        text[at + kind.size()] == ',')
      return at - 2;
  }
  return std::string_view::npos;
}

std::vector<std::string_view> Fields(std::string_view sentence) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = sentence.find(',', start);
    fields.push_back(sentence.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return fields;
}

// A field of digits with at most one point; nothing otherwise (an empty field too).
std::optional<double> Number(std::string_view field) {
  if (field.empty()) return std::nullopt;
  bool point = false;
  for (const char c : field) {
    if (c == '.' && !point) {
      point = true;
    } else if (!IsDigit(c)) {
      return std::nullopt;
    }
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc{} || end != field.data() + field.size()) return std::nullopt;
  return value;
}

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The fields of every sentence of the kind in the text whose checksum (when it has one) holds,
// until visit takes one (returns true).
template <typename Visit>
void ForEachSentence(std::string_view text, std::string_view kind, Visit visit) {
  for (std::size_t start = FindSentence(text, kind); start != std::string_view::npos;
       start = FindSentence(text, kind, start + 3)) {
    std::string_view sentence = text.substr(start);
    const std::size_t end = sentence.find_first_of("*$;\r\n", 5);
    if (end != std::string_view::npos && sentence[end] == '*') {
      // The checksum is the XOR of every byte from the talker to the '*'.
      unsigned sum = 0;
      for (std::size_t i = 0; i < end; ++i) sum ^= static_cast<unsigned char>(sentence[i]);
      const int high = end + 1 < sentence.size() ? HexDigit(sentence[end + 1]) : -1;
      const int low = end + 2 < sentence.size() ? HexDigit(sentence[end + 2]) : -1;
      if (high < 0 || low < 0 || static_cast<unsigned>(high * 16 + low) != sum) continue;
    }
    if (end != std::string_view::npos) sentence = sentence.substr(0, end);
    if (visit(Fields(sentence))) return;
  }
}

// A position from its "ddmm.mmmm" fields and hemispheres; nothing when a field is no number.
bool ReadPosition(const std::vector<std::string_view>& f, std::size_t at, TelemetryFix& fix) {
  const auto lat = Number(f[at]);
  const auto lon = Number(f[at + 2]);
  if (!lat || !lon || (f[at + 1] != "N" && f[at + 1] != "S") || (f[at + 3] != "E" && f[at + 3] != "W")) return false;
  fix.latitude = DegreesFromDddmm(*lat) * (f[at + 1] == "S" ? -1 : 1);
  fix.longitude = DegreesFromDddmm(*lon) * (f[at + 3] == "W" ? -1 : 1);
  return true;
}

}  // namespace

std::optional<TelemetryFix> ParseAnyRmc(std::string_view text) {
  std::optional<TelemetryFix> found;
  ForEachSentence(text, "RMC", [&](const std::vector<std::string_view>& f) {
    TelemetryFix fix;
    if (f.size() < 10 || f[2] != "A" || !ReadPosition(f, 3, fix)) return false;
    fix.speedKmh = Number(f[7]).value_or(0.0) * kKmPerKnot;
    fix.courseDeg = Number(f[8]).value_or(0.0);
    fix.utc = FixTime::FromNmea(f[1], f[9]);
    found = fix;
    return true;
  });
  return found;
}

std::optional<GgaFix> ParseAnyGga(std::string_view text) {
  std::optional<GgaFix> found;
  ForEachSentence(text, "GGA", [&](const std::vector<std::string_view>& f) {
    // Fix quality 0 is no fix; 1 ... 8 are the kinds of fix (GPS, DGPS, RTK, estimated ...).
    GgaFix gga;
    if (f.size() < 7 || f[6].size() != 1 || f[6][0] < '1' || f[6][0] > '8' || !ReadPosition(f, 2, gga.fix))
      return false;
    // The time of day, "hhmmss[.sss]", checked as an RMC time is (with any valid date).
    const FixTime time = FixTime::FromNmea(f[1], "010100");
    if (time.IsValid()) gga.dayMs = ((time.hour * 60 + time.minute) * 60 + time.second) * 1000 + time.millisecond;
    gga.hasMillisecond = time.hasMillisecond;
    found = gga;
    return true;
  });
  return found;
}

FixTime GgaUtc(const GgaFix& gga, std::uint32_t timeMs, std::int64_t movieStartUnix) {
  if (gga.dayMs < 0 || movieStartUnix <= 0) return FixTime{};
  constexpr std::int64_t kDayMs = 86400000;
  // The day whose time of day lies nearest to when the sample was taken: a drive past
  // midnight takes the next day's date, a clock a little behind the day before's.
  const std::int64_t expected = movieStartUnix * 1000 + timeMs;
  std::int64_t day = expected / kDayMs;
  const std::int64_t offset = day * kDayMs + gga.dayMs - expected;
  if (offset > kDayMs / 2) --day;
  if (offset < -kDayMs / 2) ++day;
  const std::int64_t ms = day * kDayMs + gga.dayMs;
  FixTime time = FixTimeFromUnix(ms / 1000);
  if (time.IsValid() && gga.hasMillisecond) {
    time.millisecond = static_cast<std::uint16_t>(ms % 1000);
    time.hasMillisecond = true;
  }
  return time;
}

bool IsForeignNmea(std::string_view text) {
  if (text.find("gsensori,") != std::string_view::npos) return true;
  for (const std::string_view kind : {std::string_view("RMC"), std::string_view("GGA")}) {
    for (std::size_t at = FindSentence(text, kind); at != std::string_view::npos;
         at = FindSentence(text, kind, at + 3)) {
      if (at == 0 || text[at - 1] != '$' || text.substr(at, 2) != "GP") return true;
    }
  }
  return false;
}

}  // namespace vizo
