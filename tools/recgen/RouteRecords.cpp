#include "RouteRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <random>
#include <stdexcept>

namespace vizo::recgen {
namespace {

// Length of a degree of latitude; a degree of longitude shrinks with the cosine of the latitude.
constexpr double kMetresPerDegree = 111320.0;

// NMEA angle: degrees and decimal minutes, "ddmm.mmmm" (latitude) or "dddmm.mmmm".
std::string NmeaAngle(double value, int degreeDigits) {
  // The sign is dropped because the sentence carries N, S, E or W separately. 37.5 with two degree
  // digits gives "3730.0000".
  const double absValue = std::fabs(value);
  const int degrees = static_cast<int>(absValue);
  const double minutes = (absValue - degrees) * 60.0;
  char text[32];
  std::snprintf(text, sizeof text, "%0*d%07.4f", degreeDigits, degrees, minutes);
  return text;
}

ClockTime ParseStamp(const std::string& stamp) {
  // The fields are cut at fixed positions, so the length must be exact; std::stoi throws when a
  // field does not start with a number.
  if (stamp.size() != 14) throw std::runtime_error("start stamp must be YYYYMMDDhhmmss");
  auto num = [&](int pos, int len) { return std::stoi(stamp.substr(pos, len)); };
  return {num(0, 4), num(4, 2), num(6, 2), num(8, 2), num(10, 2), num(12, 2)};
}

// Adds whole seconds; the drive stays within one day, which is all the demo needs.
ClockTime AddSeconds(ClockTime t, int seconds) {
  int total = t.hour * 3600 + t.minute * 60 + t.second + seconds;
  // Only the clock wraps: 23:59:59 plus 2 seconds is 00:00:01 with the same date.
  total %= 86400;
  t.hour = total / 3600;
  t.minute = total / 60 % 60;
  t.second = total % 60;
  return t;
}

// The clamp keeps each axis within the three digits that GLine prints.
int SignedAxis(double value) { return static_cast<int>(std::lround(std::clamp(value, -999.0, 999.0))); }

}  // namespace

// The checksum is the XOR of the characters between "$" and "*", so body must contain neither. A
// body of "A" gives "$A*41".
std::string NmeaSentence(const std::string& body) {
  unsigned char sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X", sum);
  return "$" + body + tail;
}

// Each axis appears twice, as signed decimal and as the low 16 bits in hex: -5 on x gives "x
// -005[fffb]".
std::string GLine(int x, int y, int z) {
  auto axis = [](char name, int v) {
    char text[24];
    std::snprintf(text, sizeof text, "%c %c%03d[%04x]", name, v < 0 ? '-' : '+', std::abs(v),
                  static_cast<unsigned>(v) & 0xffffu);
    return std::string(text);
  };
  return axis('x', x) + " " + axis('y', y) + " " + axis('z', z);
}

std::vector<RoutePoint> MakeRoute(RouteOptions& o) {
  std::vector<RoutePoint> points;
  std::mt19937 random(o.seed);
  std::normal_distribution<double> noise(0.0, 4.0);
  const ClockTime start = ParseStamp(o.startStamp);
  double lat = o.latitude;
  double lon = o.longitude;
  double heading = o.headingDeg;
  for (int s = 0; s < o.durationSec; ++s) {
    const double phase = o.durationSec > 1 ? static_cast<double>(s) / (o.durationSec - 1) : 0.0;
    const double eased = 0.5 - 0.5 * std::cos(phase * std::numbers::pi);
    const bool moving = o.speedFromKmh > 0 || o.speedToKmh > 0;
    const double speedKmh =
        o.speedFromKmh + (o.speedToKmh - o.speedFromKmh) * eased + (moving ? 6.0 * std::sin(s * 0.7) : 0.0);
    RoutePoint p;
    p.second = s;
    p.clock = AddSeconds(start, s);
    p.latitude = lat;
    p.longitude = lon;
    p.speedKmh = std::max(0.0, speedKmh);
    p.headingDeg = heading;

    bool spike = false;
    for (int e : o.gEventSeconds) spike = spike || e == s;
    const double kick = spike ? 300.0 + 60.0 * std::sin(s) : 0.0;
    p.gx = SignedAxis(noise(random) - kick);
    p.gy = SignedAxis(noise(random) + kick * 0.4);
    p.gz = SignedAxis(256.0 + noise(random) + kick * 0.2);
    points.push_back(p);

    // Move on for one second, turning gently.
    const double metres = p.speedKmh / 3.6;
    const double rad = heading * std::numbers::pi / 180.0;
    lat += metres * std::cos(rad) / kMetresPerDegree;
    lon += metres * std::sin(rad) / (kMetresPerDegree * std::cos(lat * std::numbers::pi / 180.0));
    for (int k = 1; k < o.fixesPerSecond; ++k) {
      RoutePoint between = p;
      const double part = static_cast<double>(k) / o.fixesPerSecond;
      between.millisecond = 1000 * k / o.fixesPerSecond;
      between.latitude = p.latitude + (lat - p.latitude) * part;
      between.longitude = p.longitude + (lon - p.longitude) * part;
      between.gx = between.gy = between.gz = 0;
      points.push_back(between);
    }
    if (moving) heading = std::fmod(heading + 4.0 * std::sin(s * 0.15) + 360.0, 360.0);
  }
  o.latitude = lat;
  o.longitude = lon;
  o.headingDeg = heading;
  return points;
}

long long UnixSeconds(const ClockTime& t) {
  // Days from civil (Howard Hinnant's algorithm), so the host's time zone plays no part.
  const int y = t.year - (t.month <= 2 ? 1 : 0);
  const int era = y / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (t.month + (t.month > 2 ? -3 : 9)) + 2) / 5 + t.day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long long days = era * 146097LL + doe - 719468;
  return days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

std::string RmcBody(const RoutePoint& p, const std::string& talker) {
  char body[160];
  std::snprintf(body, sizeof body, "%sRMC,%02d%02d%02d.%02d,A,%s,%c,%s,%c,%.2f,%.1f,%02d%02d%02d,,,A", talker.c_str(),
                p.clock.hour, p.clock.minute, p.clock.second, p.millisecond / 10, NmeaAngle(p.latitude, 2).c_str(),
                p.latitude < 0 ? 'S' : 'N', NmeaAngle(p.longitude, 3).c_str(), p.longitude < 0 ? 'W' : 'E',
                p.speedKmh / 1.852, p.headingDeg, p.clock.day, p.clock.month, p.clock.year % 100);
  return body;
}

std::string GgaBody(const RoutePoint& p, const std::string& talker) {
  char body[160];
  std::snprintf(body, sizeof body, "%sGGA,%02d%02d%02d.%02d,%s,%c,%s,%c,1,09,0.9,35.0,M,18.0,M,,", talker.c_str(),
                p.clock.hour, p.clock.minute, p.clock.second, p.millisecond / 10, NmeaAngle(p.latitude, 2).c_str(),
                p.latitude < 0 ? 'S' : 'N', NmeaAngle(p.longitude, 3).c_str(), p.longitude < 0 ? 'W' : 'E');
  return body;
}

std::vector<TimedRecord> MakeRouteRecords(RouteOptions& o) {
  std::vector<TimedRecord> records;
  for (const RoutePoint& p : MakeRoute(o)) {
    records.push_back({static_cast<std::uint32_t>(p.second * 1000), NmeaSentence(RmcBody(p, "GP"))});
    records.push_back({static_cast<std::uint32_t>(p.second * 1000 + 500), GLine(p.gx, p.gy, p.gz)});
  }
  return records;
}

std::vector<TimedRecord> ReadRecordFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<TimedRecord> records;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    const auto tab = line.find('\t');
    if (tab == std::string::npos) throw std::runtime_error("record line without a tab: " + line);
    // std::stoul throws when the time is not a number. Only the first tab separates; later ones
    // stay in the text.
    records.push_back({static_cast<std::uint32_t>(std::stoul(line.substr(0, tab))), line.substr(tab + 1)});
  }
  return records;
}

}  // namespace vizo::recgen
