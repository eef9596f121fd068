#include <ostream>
#include <string>

#include "drivedata/RouteFixes.h"
#include "drivedata/TrackExport.h"
#include "platform/NumText.h"

namespace vizo {
namespace {

std::string XmlEscaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        // XML 1.0 allows no control character but tab and line ends.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') escaped += c;
    }
  }
  return escaped;
}

std::string Coordinates(const RouteFix& fix) {
  return FormatFixed(fix.longitude, 7) + ',' + FormatFixed(fix.latitude, 7) + ",0";
}

std::string PointPlacemark(const char* name, const RouteFix& fix) {
  std::string mark = "    <Placemark>\n      <name>" + std::string(name) + "</name>\n";
  if (fix.time.IsValid()) mark += "      <TimeStamp><when>" + fix.time.ToIso8601() + "</when></TimeStamp>\n";
  return mark + "      <Point><coordinates>" + Coordinates(fix) + "</coordinates></Point>\n    </Placemark>\n";
}

}  // namespace

int WriteKml(std::ostream& out, const SensorTrack& track, std::string_view name) {
  int dropped = 0;
  const std::vector<RouteFix> fixes = RouteLine(track, &dropped);
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
      "  <Document>\n"
      "    <name>" +
      XmlEscaped(name) + "</name>\n";
  if (!fixes.empty()) {
    text +=
        "    <Placemark>\n      <name>Route</name>\n      <LineString>\n        <tessellate>1</tessellate>\n"
        "        <coordinates>\n";
    for (const RouteFix& fix : fixes) text += "          " + Coordinates(fix) + '\n';
    text += "        </coordinates>\n      </LineString>\n    </Placemark>\n";
    text += PointPlacemark("Start", fixes.front()) + PointPlacemark("End", fixes.back());
  }
  text += "  </Document>\n</kml>\n";
  out << text;
  return dropped;
}

}  // namespace vizo
