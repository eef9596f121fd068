#pragma once
// The text track of a recording: our own camera's records as they are, or the NMEA of
// another camera (any talker, the Thinkware "gsensori,...;GNRMC,...;CAR,..." form, GGA
// without RMC, Garmin's binary PNDM samples) turned into the same records.

#include <cstdint>
#include <memory>

#include "catalogue/CameraFamily.h"
#include "player/Mp4TextTrackReader.h"

namespace vizo {

// Looks at the first records to tell them apart; family is set to Vizo, NmeaText or Garmin
// (binary "PNDM" samples, dated by the movie's start as GGA sentences are). A
// track with GGA sentences and no RMC gives their positions, without speed, dated by the
// movie's start (seconds since 1970 from its header, 0 when unset: then without a date).
std::unique_ptr<IRecordReader> OpenTextTrackRecords(std::unique_ptr<CMp4TextTrackReader> track,
                                                    std::int64_t movieStartUnix, CameraFamily& family);

}  // namespace vizo
