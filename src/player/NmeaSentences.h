#pragma once
// RMC sentences of any receiver (GP, GN, GL ... talkers, with or without the leading '$',
// as some cameras store them), read to full precision.

#include <cstdint>
#include <optional>
#include <string_view>

#include "player/TelemetryReader.h"

namespace vizo {

// The first RMC sentence in the text with status "A", whose checksum (when it has one)
// holds and whose fields are numbers; its time is left 0.
std::optional<TelemetryFix> ParseAnyRmc(std::string_view text);

// A GGA sentence's position and time of day: GGA carries no date and no speed.
struct GgaFix {
  TelemetryFix fix;         // speed 0, no UTC
  std::int64_t dayMs = -1;  // milliseconds since midnight UTC; -1 when the time field is unusable
  bool hasMillisecond = false;
};

// The first GGA sentence in the text (any talker, with or without '$') with a fix (quality
// 1 ... 8), whose checksum (when it has one) holds and whose position fields are numbers.
std::optional<GgaFix> ParseAnyGga(std::string_view text);

// The UTC of a GGA fix taken timeMs into a movie that started at movieStartUnix (its header's
// creation time, seconds since 1970): the fix's time of day on the day nearest to that moment.
// Invalid without a start time (GGA has no date of its own) or a usable time of day.
FixTime GgaUtc(const GgaFix& gga, std::uint32_t timeMs, std::int64_t movieStartUnix);

// Whether the text holds NMEA our own camera does not write: an RMC or GGA sentence of
// another talker than GP, one without its '$', or a Thinkware G-sensor field.
bool IsForeignNmea(std::string_view text);

}  // namespace vizo
