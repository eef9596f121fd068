#pragma once
// Plain-text and GPX views of a sensor track, for scripts and for other route tools.

#include <iosfwd>

#include "drivedata/SensorTrack.h"

namespace vizo {

// A header line
//   duration<TAB>S<TAB>distance_m<TAB>D<TAB>average_kmh<TAB>A<TAB>maximum_kmh<TAB>M<TAB>has_positions<TAB>0|1
// (D with three decimals), then one line per second 0 ... duration: second, x, y, z,
// latitude and longitude with six decimals, G level and speed, tab-separated. Seconds
// without rows (a track without tables) print as zeros.
void WriteTrackTable(std::ostream& out, const SensorTrack& track);

// A GPX 1.1 document with one track point per second that has a fix, with the fix's UTC
// time when its sentence gave one and the speed in metres per second as a Garmin
// TrackPointExtension value. The document must stay valid GPX whatever the track holds: a
// track read from a recording has only plausible fixes (IsPlausibleFix), and a row of a track
// put together otherwise that breaks that rule is left out. Returns how many were left out.
int WriteGpx(std::ostream& out, const SensorTrack& track);

}  // namespace vizo
