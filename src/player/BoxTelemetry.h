#pragma once
// Positions kept in one box of fixed-size records: Garmin's 'uuid' box in the movie box and
// 70mai's top-level 'GPS ' box.

#include <optional>
#include <string_view>

#include "player/CountingFile.h"
#include "player/Mp4TopLevel.h"
#include "player/TelemetryReader.h"

namespace vizo {

// Nothing when the movie box holds no Garmin GPS box.
std::optional<Telemetry> ReadGarminUuid(const Mp4TopLevel& layout);

// Nothing when the file has no top-level 'GPS ' box.
std::optional<Telemetry> ReadSeventyMaiGps(CCountingFile& file, const Mp4TopLevel& layout);

// A Garmin "PNDM" text-track sample ("PNDM" at its start, or after a 4-byte size): speed in
// mph at +8, latitude and longitude in semicircles at +12 and +16, big-endian. Nothing for
// any other sample or one too short for its fields. The time is left to the caller.
std::optional<TelemetryFix> DecodeGarminPndm(std::string_view sample);

// The movie's creation time (mvhd) in seconds since 1970, 0 when unset.
std::int64_t MovieCreationUnix(const Mp4TopLevel& layout);

}  // namespace vizo
