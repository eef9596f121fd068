#include <ostream>
#include <sstream>
#include <string>

#include "drivedata/TrackExport.h"
#include "platform/NumText.h"

namespace vizo {

void WriteTrackTable(std::ostream& out, const SensorTrack& track) {
  // Numbers are formatted by hand so the stream's locale never changes them.
  out << "duration\t" << FormatInt(track.duration) << "\tdistance_m\t" << FormatFixed(track.distance, 3)
      << "\taverage_kmh\t" << FormatInt(track.averageSpeed) << "\tmaximum_kmh\t" << FormatInt(track.maximumSpeed)
      << "\thas_positions\t" << (track.hasPositions ? '1' : '0') << '\n';
  // The upper bound is inclusive: a duration of 0 still prints the line for second 0, all zeros
  // without tables.
  for (int second = 0; second <= track.duration; ++second) {
    const SensorSample sample = track.SampleAt(second);
    std::string line = FormatInt(second);
    for (long long value : {sample.g.x, sample.g.y, sample.g.z}) line += '\t' + FormatInt(value);
    line += '\t' + FormatFixed(sample.position.latitude, 6) + '\t' + FormatFixed(sample.position.longitude, 6);
    line += '\t' + FormatInt(sample.gLevel) + '\t' + FormatInt(sample.speed) + '\n';
    out << line;
  }
}

std::optional<TrackFormat> TrackFormatNamed(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == "gpx") return TrackFormat::kGpx;
  if (lower == "kml") return TrackFormat::kKml;
  if (lower == "csv") return TrackFormat::kCsv;
  return std::nullopt;
}

std::string TrackExportText(const SensorTrack& track, TrackFormat format, std::string_view name, int* dropped) {
  std::ostringstream out;
  int left = 0;
  switch (format) {
    case TrackFormat::kGpx:
      left = WriteGpx(out, track);
      break;
    case TrackFormat::kKml:
      left = WriteKml(out, track, name);
      break;
    case TrackFormat::kCsv:
      left = WriteCsv(out, track);
      break;
  }
  if (dropped) *dropped = left;
  return out.str();
}

}  // namespace vizo
