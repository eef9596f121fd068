#pragma once
// Positions and G values of BlackVue cameras: a top-level 'free' box holding 'gps ' (NMEA
// lines, each after "[unix ms]") and '3gf ' (10-byte G records), or the same data in the
// side files <name>.gps and <name>.3gf beside the recording.

#include <optional>
#include <string>

#include "player/CountingFile.h"
#include "player/Mp4TopLevel.h"
#include "player/TelemetryReader.h"

namespace vizo {

// Nothing when the file has no such box.
std::optional<Telemetry> ReadBlackVueBoxes(CCountingFile& file, const Mp4TopLevel& layout);

// Nothing when neither side file is there; bytesRead grows by what they hold.
std::optional<Telemetry> ReadBlackVueSideFiles(const std::string& recordingPath, std::uint64_t& bytesRead);

// The two payloads decoded; startMs is the recording's start (sttm) or 0 when unknown.
Telemetry DecodeBlackVue(std::string_view gps, std::string_view gsensor, std::uint64_t startMs);

}  // namespace vizo
