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

}  // namespace

std::optional<TelemetryFix> ParseAnyRmc(std::string_view text) {
  for (std::size_t start = FindSentence(text, "RMC"); start != std::string_view::npos;
       start = FindSentence(text, "RMC", start + 3)) {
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
    const std::vector<std::string_view> f = Fields(sentence);
    if (f.size() < 10 || f[2] != "A") continue;
    const auto lat = Number(f[3]);
    const auto lon = Number(f[5]);
    if (!lat || !lon || (f[4] != "N" && f[4] != "S") || (f[6] != "E" && f[6] != "W")) continue;
    TelemetryFix fix;
    fix.latitude = DegreesFromDddmm(*lat) * (f[4] == "S" ? -1 : 1);
    fix.longitude = DegreesFromDddmm(*lon) * (f[6] == "W" ? -1 : 1);
    fix.speedKmh = Number(f[7]).value_or(0.0) * kKmPerKnot;
    fix.courseDeg = Number(f[8]).value_or(0.0);
    fix.utc = FixTime::FromNmea(f[1], f[9]);
    return fix;
  }
  return std::nullopt;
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
