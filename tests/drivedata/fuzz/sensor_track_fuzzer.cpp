// Builds a whole track from a fuzzed record stream and writes it out. Input: one byte of
// duration (0 ... 63 seconds), then records, each a 16-bit little-endian time in 100 ms
// steps, a length byte and that many bytes.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "MemoryRecordSource.h"
#include "drivedata/SensorRecord.h"
#include "drivedata/SensorTrackBuilder.h"
#include "drivedata/TrackExport.h"
#include "drivedata/TripTexts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int duration = data[0] % 64;
  std::vector<vizo::test::MemoryRecord> records;
  std::size_t at = 1;
  while (at + 3 <= size) {
    const auto timeMs = static_cast<std::uint32_t>((data[at] | (data[at + 1] << 8)) * 100);
    std::size_t length = data[at + 2];
    at += 3;
    if (length > size - at) length = size - at;
    records.push_back({std::string(reinterpret_cast<const char*>(data + at), length), timeMs});
    at += length;
  }
  const std::size_t recordCount = records.size();
  vizo::test::CMemoryRecordSource source(std::move(records));
  const vizo::SensorTrack track = vizo::BuildSensorTrack(source, duration);
  if (std::isnan(track.distance)) __builtin_trap();
  if (track.averageSpeed > track.maximumSpeed) __builtin_trap();
  // Only plausible fixes enter the track, and no leg longer than a car drives in its seconds.
  if (track.maximumSpeed > vizo::kMaxPlausibleSpeedKmh) __builtin_trap();
  for (int second = 0; second <= track.duration; ++second) {
    const vizo::PositionRow p = track.SampleAt(second).position;
    if (!vizo::IsPlausibleFix(p.latitude, p.longitude, track.SpeedAt(second))) __builtin_trap();
  }
  constexpr double kMaxLegMetres = vizo::kMaxPlausibleSpeedKmh / 3.6 * 64;  // rows span at most 64 s
  if (track.distance > kMaxLegMetres * static_cast<double>(recordCount)) __builtin_trap();

  std::ostringstream out;
  vizo::WriteTrackTable(out, track);
  vizo::WriteGpx(out, track);
  vizo::DistanceText(track.distance, true);
  vizo::AverageMaximumText(track.averageSpeed, track.maximumSpeed, true);
  for (int second = 0; second <= track.duration; ++second) {
    vizo::CurrentSpeedText(track.SpeedAt(second), true);
  }
  return 0;
}
