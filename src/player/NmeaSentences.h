#pragma once
// RMC sentences of any receiver (GP, GN, GL ... talkers, with or without the leading '$',
// as some cameras store them), read to full precision.

#include <optional>
#include <string_view>

#include "player/TelemetryReader.h"

namespace vizo {

// The first RMC sentence in the text with status "A", whose checksum (when it has one)
// holds and whose fields are numbers; its time is left 0.
std::optional<TelemetryFix> ParseAnyRmc(std::string_view text);

// Whether the text holds NMEA our own camera does not write: an RMC or GGA sentence of
// another talker than GP, one without its '$', or a Thinkware G-sensor field.
bool IsForeignNmea(std::string_view text);

}  // namespace vizo
