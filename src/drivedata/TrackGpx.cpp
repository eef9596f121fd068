/*
 * Writes the track as a GPX document with a single segment, walking the seconds from 0 to duration
 * through SampleAt. A second without a fix is skipped silently, while one that fails
 * IsPlausibleFix is left out and counted for the return value. The closing tags are written in
 * either case, so a track without any fix still gives a complete document with an empty segment.
 */
#include <algorithm>
#include <ostream>
#include <string>

#include "drivedata/SensorRecord.h"
#include "drivedata/TrackExport.h"
#include "platform/NumText.h"

namespace vizo {
namespace {

constexpr double kKmhPerMetrePerSecond = 3.6;

}  // namespace

int WriteGpx(std::ostream& out, const SensorTrack& track) {
  int dropped = 0;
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
  for (int second = 0; second <= track.duration; ++second) {
    const SensorSample sample = track.SampleAt(second);
    if (sample.position.latitude == 0.0 && sample.position.longitude == 0.0) continue;
    // Speed is part of this test, so a good position with a speed of 501 km/h loses its whole
    // point.
    if (!IsPlausibleFix(sample.position.latitude, sample.position.longitude, sample.speed)) {
      ++dropped;
      continue;
    }
    std::string point = "      <trkpt lat=\"" + FormatFixed(sample.position.latitude, 7) + "\" lon=\"" +
                        FormatFixed(sample.position.longitude, 7) + "\">\n";
    if (sample.fixTime.IsValid()) point += "        <time>" + sample.fixTime.ToIso8601() + "</time>\n";
    // The track holds km/h and the extension takes metres per second: 90 km/h is written as 25.00.
    point += "        <extensions><gpxtpx:TrackPointExtension><gpxtpx:speed>" +
             FormatFixed(std::max(sample.speed, 0) / kKmhPerMetrePerSecond, 2) +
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
