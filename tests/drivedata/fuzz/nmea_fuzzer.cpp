// Feeds arbitrary bytes as the fields of an RMC sentence, sealed with the checksum a receiver
// would write, so every input passes the checksum and reaches the field parsing; a second
// pass sends the bytes as they are, through the checksum check itself.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "drivedata/SensorRecord.h"

namespace {

void Check(std::string_view sentence) {
  const auto fix = vizo::ParseGpsRecord(sentence);
  if (!fix) return;
  // What the parser hands out is a fix the track may take: on the globe, at a car's speed.
  if (!vizo::IsPlausibleFix(fix->latitude, fix->longitude, fix->speed)) __builtin_trap();
  if (!std::isfinite(fix->latitude) || !std::isfinite(fix->longitude)) __builtin_trap();
  fix->time.ToIso8601();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view fields(reinterpret_cast<const char*>(data), size);
  std::string sentence = "$GPRMC,";
  sentence += fields;
  unsigned sum = 0;
  for (std::size_t i = 1; i < sentence.size(); ++i) sum ^= static_cast<unsigned char>(sentence[i]);
  char digits[4];
  std::snprintf(digits, sizeof digits, "*%02X", sum & 0xffu);
  Check(sentence + digits);
  Check(fields);
  return 0;
}
