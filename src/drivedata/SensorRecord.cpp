#include "drivedata/SensorRecord.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "platform/NumText.h"
#include "platform/TextTrim.h"

namespace vizo {
namespace {

constexpr double kKmPerKnot = 1.852;

// Comma-separated fields, each trimmed. Runs of commas give no field, so the fields after
// an empty one move forward (a field of only white space stays, as an empty text).
std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) fields.push_back(TrimWhiteSpace(text.substr(start, end - start)));
    start = end + 1;
  }
  return fields;
}

std::string_view FieldAt(const std::vector<std::string_view>& fields, std::size_t index) {
  return index < fields.size() ? fields[index] : std::string_view{};
}

// Raw fields in their NMEA positions (empty ones kept), for the time and date.
std::string_view RawFieldAt(std::string_view text, std::size_t index) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < index; ++i) {
    start = text.find(',', start);
    if (start == std::string_view::npos) return {};
    ++start;
  }
  std::size_t end = text.find_first_of(",*", start);
  if (end == std::string_view::npos) end = text.size();
  return TrimWhiteSpace(text.substr(start, end - start));
}

// value x 10000 truncated toward zero, as an exact decimal: a field such as "5251.0093"
// parses to 5251.00929999..., whose product with 10000 falls just short of the integer
// the text means. Products within a few units in the last place of an integer count as it.
std::int64_t TenThousandths(double value) {
  const double product = value * 10000.0;
  constexpr double kLimit = 1e15;  // keeps the conversion defined for absurd fields
  if (std::isnan(product)) return 0;
  if (product >= kLimit) return static_cast<std::int64_t>(kLimit);
  if (product <= -kLimit) return -static_cast<std::int64_t>(kLimit);
  const double nearest = std::nearbyint(product);
  const double tolerance = 4.0 * (std::nextafter(std::fabs(product), kLimit) - std::fabs(product));
  if (std::fabs(product - nearest) <= tolerance) return static_cast<std::int64_t>(nearest);
  return static_cast<std::int64_t>(std::trunc(product));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The receiver writes positions and speeds as digits with at most one decimal point; a
// field with anything else in it (a sign, an exponent, a damaged byte) is no number at all,
// where a lenient reading would take its first digits. Empty reads as 0.
std::optional<double> PlainDecimal(std::string_view field) {
  if (field.empty()) return 0.0;
  bool point = false;
  bool digit = false;
  for (const char c : field) {
    if (IsDigit(c)) {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  return WToF(field);
}

std::optional<double> ExactSpeedKmh(std::string_view field) {
  if (field.empty() || field == "0" || field == "0.0") return 0.0;
  const std::optional<double> knots = PlainDecimal(field);
  if (!knots) return std::nullopt;
  return *knots * kKmPerKnot;
}

std::optional<std::int32_t> SpeedKmh(std::optional<double> exact) {
  if (!exact) return std::nullopt;
  const double kmh = std::trunc(*exact);
  if (kmh >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(kmh);
}

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The sentence (from its '$') without its checksum, or nothing when the checksum is there
// and does not hold. NMEA 0183 ends a sentence with '*' and two hex digits: the XOR of every
// byte between '$' and '*'. A sentence without '*' carries no checksum and is taken as it is.
std::optional<std::string_view> CheckedSentence(std::string_view sentence) {
  const std::size_t star = sentence.find('*');
  if (star == std::string_view::npos) return sentence;
  const std::string_view digits = TrimWhiteSpace(sentence.substr(star + 1));
  if (digits.size() != 2 || HexValue(digits[0]) < 0 || HexValue(digits[1]) < 0) return std::nullopt;
  unsigned sum = 0;
  for (std::size_t i = 1; i < star; ++i) sum ^= static_cast<unsigned char>(sentence[i]);
  if (sum != static_cast<unsigned>(HexValue(digits[0]) * 16 + HexValue(digits[1]))) return std::nullopt;
  return sentence.substr(0, star);
}

// A field NmeaDegrees has accepted, to full precision.
double ExactDegrees(std::string_view field, bool negative) {
  const double value = PlainDecimal(field).value_or(0.0);
  const double degrees = std::floor(value / 100.0);
  const double exact = degrees + (value - degrees * 100.0) / 60.0;
  return negative ? -exact : exact;
}

std::int32_t AxisValue(char sign, int magnitude) {
  const std::int32_t value = magnitude / 4;
  return sign == '-' ? -value : value;
}

std::int32_t Magnitude(std::int32_t v) { return v < 0 ? -v : v; }

}  // namespace

std::string_view SensorRecordText(std::string_view record) {
  const std::size_t end = record.find('\0');
  return end == std::string_view::npos ? record : record.substr(0, end);
}

SensorRecordKind ClassifySensorRecord(std::string_view record) {
  if (record.starts_with(kFineFixTag)) return SensorRecordKind::kFineGps;
  if (SensorRecordText(record).find("$GPRMC") != std::string_view::npos) return SensorRecordKind::kGps;
  if (!record.empty() && record.front() == 'x') return SensorRecordKind::kTextG;
  if (!record.empty() && record.front() == 'M') return SensorRecordKind::kByteG;
  return SensorRecordKind::kOther;
}

std::optional<double> NmeaDegrees(std::string_view field) {
  const std::optional<double> value = PlainDecimal(field);
  if (!value) return std::nullopt;
  const std::int64_t f = TenThousandths(*value);
  if (f == 0) return 0.0;
  constexpr std::int64_t kSixtyMinutes = 600000;  // in ten-thousandths of a minute
  if (f % 1000000 >= kSixtyMinutes) return std::nullopt;
  return static_cast<double>(f / 1000000) + static_cast<double>(f % 1000000) / 60.0 / 10000.0;
}

bool IsPlausibleFix(double latitude, double longitude, std::int32_t speedKmh) {
  // Written this way, a NaN is out of range too.
  return std::fabs(latitude) <= 90.0 && std::fabs(longitude) <= 180.0 && speedKmh >= 0 &&
         speedKmh <= kMaxPlausibleSpeedKmh;
}

std::optional<GpsFix> ParseGpsRecord(std::string_view text) {
  text = TrimWhiteSpace(SensorRecordText(text));
  const std::size_t start = text.find("$GPRMC");
  if (start == std::string_view::npos) return std::nullopt;
  const std::optional<std::string_view> sentence = CheckedSentence(text.substr(start));
  if (!sentence) return std::nullopt;
  text = text.substr(0, start + sentence->size());

  const std::vector<std::string_view> fields = SplitFields(text);
  if (FieldAt(fields, 0).find("$GPRMC") == std::string_view::npos) return std::nullopt;
  if (FieldAt(fields, 2) != "A") return std::nullopt;

  const std::optional<double> latitude = NmeaDegrees(FieldAt(fields, 3));
  const std::optional<double> longitude = NmeaDegrees(FieldAt(fields, 5));
  const std::optional<double> exactSpeed = ExactSpeedKmh(FieldAt(fields, 7));
  const std::optional<std::int32_t> speed = SpeedKmh(exactSpeed);
  if (!latitude || !longitude || !speed) return std::nullopt;
  GpsFix fix;
  fix.latitude = FieldAt(fields, 4) == "S" ? -*latitude : *latitude;
  fix.longitude = FieldAt(fields, 6) == "W" ? -*longitude : *longitude;
  fix.speed = *speed;
  fix.exactLatitude = ExactDegrees(FieldAt(fields, 3), FieldAt(fields, 4) == "S");
  fix.exactLongitude = ExactDegrees(FieldAt(fields, 5), FieldAt(fields, 6) == "W");
  fix.exactSpeed = *exactSpeed;
  if (!IsPlausibleFix(fix.latitude, fix.longitude, fix.speed)) return std::nullopt;

  // The time and date are taken from their true positions: an empty course field must not
  // shift the date.
  fix.time = FixTime::FromNmea(RawFieldAt(*sentence, 1), RawFieldAt(*sentence, 9));
  return fix;
}

std::int32_t GValues::Level() const { return Magnitude(x) + Magnitude(y) + Magnitude(z); }

GValues ParseTextGRecord(std::string_view text) {
  // The scan runs on a zero-terminated copy, so a record without its terminating zero is
  // never read past its end. No conversion here depends on the locale.
  const std::string line(SensorRecordText(text));
  char signs[3] = {0, 0, 0};
  int magnitudes[3] = {0, 0, 0};
  unsigned raw[3] = {0, 0, 0};  // the sensor word, read and not used
  std::sscanf(line.c_str(), "x %1c%03d[%04x] y %1c%03d[%04x] z %1c%03d[%04x]", &signs[0], &magnitudes[0], &raw[0],
              &signs[1], &magnitudes[1], &raw[1], &signs[2], &magnitudes[2], &raw[2]);
  return GValues{AxisValue(signs[0], magnitudes[0]), AxisValue(signs[1], magnitudes[1]),
                 AxisValue(signs[2], magnitudes[2])};
}

GValues ParseByteGRecord(std::string_view record) {
  auto byteAt = [&](std::size_t i) -> std::int32_t {
    return i < record.size() ? static_cast<std::int32_t>(static_cast<std::int8_t>(record[i])) : 0;
  };
  return GValues{byteAt(1), byteAt(2), byteAt(3)};
}

}  // namespace vizo
