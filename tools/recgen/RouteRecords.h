#pragma once
// The text records a camera writes during a drive: one "$GPRMC" sentence per second and
// G-sensor lines between them, made up from a start point, a speed profile and G events.

#include <cstdint>
#include <string>
#include <vector>

namespace vizo::recgen {

struct TimedRecord {
  std::uint32_t timeMs = 0;
  std::string text;
};

struct RouteOptions {
  int durationSec = 10;
  double latitude = 37.5016902;
  double longitude = 126.789332;
  double headingDeg = 60.0;
  double speedFromKmh = 30.0;                 // speed at the first second
  double speedToKmh = 60.0;                   // speed at the last second (a smooth curve in between)
  std::string startStamp = "20261215081500";  // YYYYMMDDhhmmss of the first record
  std::vector<int> gEventSeconds;             // seconds with a G spike
  unsigned seed = 1;
  int fixesPerSecond = 1;  // fixes after the first of each second lie on the way to the next
};

struct ClockTime {
  int year, month, day, hour, minute, second;
};

// One fix of the drive: where the car is, how fast it goes, what the G sensor reads (G values
// only in the first fix of a second).
struct RoutePoint {
  int second = 0;
  int millisecond = 0;  // within the second: 0 for its first fix
  ClockTime clock{};    // UTC of the fix (its whole second)
  double latitude = 0.0;
  double longitude = 0.0;
  double speedKmh = 0.0;
  double headingDeg = 0.0;
  int gx = 0;  // G values in 1/256 g, read half a second after the fix
  int gy = 0;
  int gz = 0;
};

// The drive second by second (fixesPerSecond points a second). Leaves latitude, longitude and heading of options at its
// end, so the next recording can continue it.
std::vector<RoutePoint> MakeRoute(RouteOptions& options);

// Seconds since 1970-01-01 of a UTC clock time.
long long UnixSeconds(const ClockTime& t);

// The RMC body (without '$' and checksum) of a point, with the given talker ("GP", "GN").
std::string RmcBody(const RoutePoint& p, const std::string& talker);
// The GGA body of a point.
std::string GgaBody(const RoutePoint& p, const std::string& talker);

// "$GPRMC,..." with its two-digit checksum.
std::string NmeaSentence(const std::string& body);

// "x -012[fff4] y +003[0003] z +256[0100]" for the three axis values.
std::string GLine(int x, int y, int z);

// The drive as our camera's records: an RMC sentence at each second, a G line half a second later.
std::vector<TimedRecord> MakeRouteRecords(RouteOptions& options);

// Reads "TIMEMS<TAB>TEXT" lines; throws std::runtime_error on a malformed line.
std::vector<TimedRecord> ReadRecordFile(const std::string& path);

}  // namespace vizo::recgen
