#include "player/TelemetryReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "drivedata/SensorRecord.h"
#include "platform/CivilTime.h"

namespace vizo {
namespace {

constexpr double kKmPerKnot = 1.852;
// The G line holds three digits per axis.
constexpr long kMaxGMagnitude = 999;
constexpr double kGLineUnitsPerG = 256.0;

// NMEA angle "ddmm.mmmmmm": six decimals of a minute keep a position to 2e-8 degrees.
std::string NmeaAngle(double value, int degreeDigits) {
  const double absValue = std::fabs(value);
  auto degrees = static_cast<long>(absValue);
  double minutes = (absValue - static_cast<double>(degrees)) * 60.0;
  if (minutes >= 59.9999995) {  // would print as 60.000000
    ++degrees;
    minutes = 0.0;
  }
  char text[40];
  std::snprintf(text, sizeof text, "%0*ld%09.6f", degreeDigits, degrees, minutes);
  return text;
}

long GUnits(double g) {
  const auto limit = static_cast<double>(kMaxGMagnitude);
  return std::lround(std::clamp(g * kGLineUnitsPerG, -limit, limit));
}

// Knots to six decimals, rounded up: the sensor track truncates knots x 1.852 to whole km/h,
// and a speed of exactly 20 km/h must not come back as 19.999999.
double Knots(double kmh) {
  if (!(kmh > 0.0)) return 0.0;  // NaN too
  const double knots = std::min(kmh, 1e6) / kKmPerKnot;
  return std::ceil(knots * 1e6) / 1e6;
}

}  // namespace

FixTime MakeFixTime(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1980 || year > 2079 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || month > 99 ||
      day > 99 || hour > 99 || minute > 99 || second > 99)
    return FixTime{};
  char time[32];
  char date[32];
  std::snprintf(time, sizeof time, "%02d%02d%02d", hour, minute, second);
  std::snprintf(date, sizeof date, "%02d%02d%02d", day, month, year % 100);
  return FixTime::FromNmea(time, date);
}

FixTime FixTimeFromUnix(std::int64_t seconds) {
  if (seconds < 0 || seconds > 4102444800) return FixTime{};  // before 1970 or after 2099
  const CivilTime c = CivilTimeOf(seconds);
  return MakeFixTime(c.year, c.month, c.day, c.hour, c.minute, c.second);
}

std::string RmcSentence(const TelemetryFix& fix) {
  // The sensor track takes a run of commas for one (an empty field moves the ones after it
  // forward), so a fix without a time still fills the time field; the empty date leaves the
  // fix undated.
  char time[16] = "000000";
  char date[32] = "";
  if (fix.utc.IsValid()) {
    std::snprintf(time, sizeof time, "%02u%02u%02u", unsigned{fix.utc.hour}, unsigned{fix.utc.minute},
                  unsigned{fix.utc.second});
    if (fix.utc.hasMillisecond) {
      char fraction[16];
      std::snprintf(fraction, sizeof fraction, ".%03u", unsigned{fix.utc.millisecond} % 1000u);
      std::strcat(time, fraction);
    }
    std::snprintf(date, sizeof date, "%02u%02u%02u", unsigned{fix.utc.day}, unsigned{fix.utc.month},
                  static_cast<unsigned>(fix.utc.year % 100));
  }
  char body[160];
  std::snprintf(body, sizeof body, "GPRMC,%s,A,%s,%c,%s,%c,%.6f,%.2f,%s,,,A", time, NmeaAngle(fix.latitude, 2).c_str(),
                fix.latitude < 0 ? 'S' : 'N', NmeaAngle(fix.longitude, 3).c_str(), fix.longitude < 0 ? 'W' : 'E',
                Knots(fix.speedKmh), std::fmod(std::fmod(fix.courseDeg, 360.0) + 360.0, 360.0), date);
  unsigned char sum = 0;
  for (const char* c = body; *c; ++c) sum ^= static_cast<unsigned char>(*c);
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X", sum);
  return std::string("$") + body + tail;
}

std::string GLineRecord(const TelemetryG& g) {
  auto axis = [](char name, long v) {
    char text[48];
    std::snprintf(text, sizeof text, "%c %c%03ld[%04lx]", name, v < 0 ? '-' : '+', std::labs(v),
                  static_cast<unsigned long>(v) & 0xffffu);
    return std::string(text);
  };
  return axis('x', GUnits(g.x)) + " " + axis('y', GUnits(g.y)) + " " + axis('z', GUnits(g.z));
}

CTelemetryReader::CTelemetryReader(Telemetry telemetry, std::uint64_t bytesRead)
    : bytesRead_(bytesRead), problem_(std::move(telemetry.problem)) {
  std::vector<TelemetryFix>& fixes = telemetry.fixes;
  std::stable_sort(fixes.begin(), fixes.end(), [](const auto& a, const auto& b) { return a.timeMs < b.timeMs; });
  std::erase_if(fixes, [](const TelemetryFix& fix) {
    const double kmh = std::max(0.0, fix.speedKmh);
    return !IsPlausibleFix(fix.latitude, fix.longitude, static_cast<std::int32_t>(std::min(kmh, 1e6))) ||
           (fix.latitude == 0.0 && fix.longitude == 0.0);
  });
  // A camera with one fix a second hands on only the plain sentences, as our own camera does.
  const bool fine = std::adjacent_find(fixes.begin(), fixes.end(), [](const auto& a, const auto& b) {
                      return a.timeMs / 1000 == b.timeMs / 1000;
                    }) != fixes.end();
  std::int64_t lastSecond = -1;
  for (const TelemetryFix& fix : fixes) {
    const std::int64_t second = fix.timeMs / 1000;
    std::string sentence = RmcSentence(fix);
    if (second != lastSecond) records_.push_back({fix.timeMs, sentence});  // the second's first fix stands for it
    lastSecond = second;
    if (fine) records_.push_back({fix.timeMs, std::string(kFineFixTag) + sentence});
  }
  const std::size_t fixCount = records_.size();
  for (const TelemetryG& g : telemetry.g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) continue;
    records_.push_back({g.timeMs, GLineRecord(g)});
  }
  // Fixes first at equal times: they were placed first and the merge keeps that order.
  std::stable_sort(records_.begin() + static_cast<std::ptrdiff_t>(fixCount), records_.end(),
                   [](const Record& a, const Record& b) { return a.timeMs < b.timeMs; });
  std::inplace_merge(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(fixCount), records_.end(),
                     [](const Record& a, const Record& b) { return a.timeMs < b.timeMs; });
}

bool CTelemetryReader::Next(std::string& text, std::uint32_t& timeMs) {
  if (next_ >= records_.size()) return false;
  text = records_[next_].text;
  timeMs = records_[next_].timeMs;
  ++next_;
  return true;
}

}  // namespace vizo
