#pragma once
// Plain-text, GPX, KML and CSV views of a sensor track, for scripts and for other route tools.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "drivedata/SensorTrack.h"

namespace vizo {

// A header line
//   duration<TAB>S<TAB>distance_m<TAB>D<TAB>average_kmh<TAB>A<TAB>maximum_kmh<TAB>M<TAB>has_positions<TAB>0|1
// (D with three decimals), then one line per second 0 ... duration: second, x, y, z,
// latitude and longitude with six decimals, G level and speed, tab-separated. Seconds
// without rows (a track without tables) print as zeros.
void WriteTrackTable(std::ostream& out, const SensorTrack& track);

// A GPX 1.1 document with one track point per point of the route's line (RouteLine: every fix
// of a camera that takes several a second), with the fix's UTC time when its sentence gave one
// (with its milliseconds when it had them) and the speed in metres per second as a Garmin
// TrackPointExtension value. The document stays valid GPX whatever the track holds (fixes that
// RouteLine leaves out; longitude 180 is written as -180, the schema's range). Returns how
// many fixes were left out.
int WriteGpx(std::ostream& out, const SensorTrack& track);

// A KML 2.2 document named name (escaped): the route's line as one LineString placemark, and "Start"
// and "End" placemarks at its first and last fix with their UTC times when known. Returns how
// many rows were left out, as WriteGpx.
int WriteKml(std::ostream& out, const SensorTrack& track, std::string_view name);

// CSV (RFC 4180, CRLF line ends): a header row, then one row per second 0 ... duration:
//   second,utc_time,local_time,latitude,longitude,speed_kmh,g_x,g_y,g_z
// Times and position are empty in a second without a fix of the route; local time is the
// fix's UTC time in this computer's time zone, written with its offset ("+09:00"). Speed and
// G are the track's rows. Returns how many rows with a position were left out, as WriteGpx.
int WriteCsv(std::ostream& out, const SensorTrack& track);

// Whether the track's route line has any point; GPX and KML of a track without one would
// be an empty route.
bool HasRouteFixes(const SensorTrack& track);

enum class TrackFormat { kGpx, kKml, kCsv };

// "gpx", "kml" or "csv" in any case (a format option, a file name's extension without the dot).
std::optional<TrackFormat> TrackFormatNamed(std::string_view name);

// The whole document of a format, as the writers above give it; name names a KML document.
std::string TrackExportText(const SensorTrack& track, TrackFormat format, std::string_view name,
                            int* dropped = nullptr);

}  // namespace vizo
