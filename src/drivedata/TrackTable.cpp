/*
 * Prints the track as tab-separated text, the totals first and then one line of eight columns for
 * each second, so a script can rely on the layout even where the track has no data.
 */
#include <ostream>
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

}  // namespace vizo
