#pragma once
// Positions and G values of Novatek boards (Viofo, Kenwood and many others): "freeGPS"
// blocks, one a second, listed by the movie box's 'gps ' index or found between the
// tracks' chunks in the media data.

#include <optional>

#include "player/CountingFile.h"
#include "player/Mp4TopLevel.h"
#include "player/TelemetryReader.h"

namespace vizo {

// Nothing when the movie box has no 'gps ' index.
std::optional<Telemetry> ReadIndexedFreeGps(CCountingFile& file, const Mp4TopLevel& layout);

// The blocks found in the media data outside the tracks' samples (all of it, up to 20 MB
// past the last block, when the sample tables cannot be read); nothing when none is found.
std::optional<Telemetry> ScanFreeGps(CCountingFile& file, const Mp4TopLevel& layout);

// One block's record (the first bytes of the block are enough).
enum class FreeGpsRecord { kFix, kVoid, kHidden, kUnknown };
FreeGpsRecord DecodeFreeGpsBlock(const std::uint8_t* data, std::size_t size, TelemetryFix& fix,
                                 std::optional<TelemetryG>& g);

}  // namespace vizo
