#pragma once
// The sensor track of the open recording: per-second tables of G values, position,
// G level and speed read once from the recording's text records, and the trip totals.
// Every display that follows the video reads the row of the current second.

#include <cstdint>
#include <optional>
#include <vector>

#include "drivedata/FixTime.h"

namespace vizo {

// One second of G-sensor values in the camera's scaled unit; second is the row's own index
// (0 in rows that no G record reached).
struct GRow {
  std::int32_t second = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;
};

// Decimal degrees, north and east positive; 0 means no fix in that second.
struct PositionRow {
  double latitude = 0.0;
  double longitude = 0.0;
};

// The rows of every table for one second.
struct SensorSample {
  GRow g;
  PositionRow position;
  std::int32_t gLevel = 0;
  std::int32_t speed = 0;  // whole km/h
  FixTime fixTime;         // UTC date and time of that second's fix, when the sentence gave one
};

// A fix at its own time, for a camera that takes several a second.
struct FineFix {
  std::uint32_t timeMs = 0;  // from the start of the recording
  double latitude = 0.0;
  double longitude = 0.0;
  double speed = 0.0;  // km/h
  FixTime time;        // UTC, with the milliseconds when the camera gave them

  bool operator==(const FineFix&) const = default;
};

struct SensorTrack {
  // Whole seconds of the recording. When it is at least 1 every table has duration + 1 rows,
  // indexed by the second 0 ... duration; otherwise there are no tables at all.
  int duration = 0;

  std::vector<GRow> g;
  std::vector<PositionRow> positions;
  std::vector<std::int32_t> gLevels;
  std::vector<std::int32_t> speeds;
  std::vector<FixTime> fixTimes;  // beside the positions, for exporting the route with times
  // Every fix in time order when the camera takes several a second (the rows above keep each
  // second's first); empty for a camera with one a second, whose rows are its route.
  std::vector<FineFix> fineFixes;

  double distance = 0.0;  // metres between consecutive usable fixes
  int averageSpeed = 0;   // km/h, mean of the moving seconds
  int maximumSpeed = 0;   // km/h
  bool hasPositions = false;

  bool HasTables() const { return !speeds.empty(); }

  // The rows of one second; an all-zero sample when there are no tables or the second has no row.
  SensorSample SampleAt(int second) const;

  // The speed row of one second, 0 without a row.
  int SpeedAt(int second) const;

  // Where the map follows to at this second: the position row when both its latitude and its
  // longitude are non-zero; nothing otherwise (the map then stays where it is).
  std::optional<PositionRow> MapPositionAt(int second) const;
};

}  // namespace vizo
