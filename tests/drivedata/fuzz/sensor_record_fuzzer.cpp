// Feeds arbitrary bytes to every record reader as one record of exactly that size (no
// terminating zero), the way a damaged text track would deliver it.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "drivedata/FixDistance.h"
#include "drivedata/SensorRecord.h"
#include "drivedata/TripTexts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view record(reinterpret_cast<const char*>(data), size);
  vizo::ClassifySensorRecord(record);
  vizo::ParseTextGRecord(record);
  vizo::ParseByteGRecord(record);
  if (const auto fix = vizo::ParseGpsRecord(record)) {
    fix->time.ToIso8601();
    const int gauge = vizo::GaugeIndex(fix->speed, true);
    if (gauge < 0 || gauge >= vizo::kGaugeImageCount) __builtin_trap();
    vizo::CurrentSpeedText(fix->speed, false);
    if (std::isnan(vizo::FixDistance(fix->latitude, fix->longitude, 37.5, 127.0))) __builtin_trap();
  }
  return 0;
}
