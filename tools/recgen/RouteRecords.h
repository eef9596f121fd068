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
};

// "$GPRMC,..." with its two-digit checksum.
std::string NmeaSentence(const std::string& body);

// "x -012[fff4] y +003[0003] z +256[0100]" for the three axis values.
std::string GLine(int x, int y, int z);

// Leaves latitude, longitude and heading of options at the end of the drive, so the next
// recording can continue it.
std::vector<TimedRecord> MakeRouteRecords(RouteOptions& options);

// Reads "TIMEMS<TAB>TEXT" lines; throws std::runtime_error on a malformed line.
std::vector<TimedRecord> ReadRecordFile(const std::string& path);

}  // namespace vizo::recgen
