#include <algorithm>
#include <ostream>
#include <string>

#include "drivedata/RouteFixes.h"
#include "drivedata/TrackExport.h"
#include "platform/NumText.h"

namespace vizo {
namespace {

constexpr double kKmhPerMetrePerSecond = 3.6;

}  // namespace

bool HasRouteFixes(const SensorTrack& track) { return !RouteLine(track).empty(); }

int WriteGpx(std::ostream& out, const SensorTrack& track) {
  int dropped = 0;
  const std::vector<RouteFix> fixes = RouteLine(track, &dropped);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<gpx version=\"1.1\" creator=\"VizoViewer\"\n"
         "     xmlns=\"http://www.topografix.com/GPX/1/1\"\n"
         "     xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v2\"\n"
         "     xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
         "     xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd "
         "http://www.garmin.com/xmlschemas/TrackPointExtension/v2 "
         "http://www.garmin.com/xmlschemas/TrackPointExtensionv2.xsd\">\n"
         "  <trk>\n"
         "    <trkseg>\n";
  for (const RouteFix& fix : fixes) {
    // GPX longitudes run from -180 up to but not including 180; both name the same meridian.
    const double longitude = fix.longitude == 180.0 ? -180.0 : fix.longitude;
    std::string point =
        "      <trkpt lat=\"" + FormatFixed(fix.latitude, 7) + "\" lon=\"" + FormatFixed(longitude, 7) + "\">\n";
    if (fix.time.IsValid()) point += "        <time>" + fix.time.ToIso8601() + "</time>\n";
    point += "        <extensions><gpxtpx:TrackPointExtension><gpxtpx:speed>" +
             FormatFixed(std::max(fix.speed, 0.0) / kKmhPerMetrePerSecond, 2) +
             "</gpxtpx:speed></gpxtpx:TrackPointExtension></extensions>\n"
             "      </trkpt>\n";
    out << point;
  }
  out << "    </trkseg>\n"
         "  </trk>\n"
         "</gpx>\n";
  return dropped;
}

}  // namespace vizo
