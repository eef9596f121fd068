#pragma once
// The text track of a recording: our own camera's records as they are, or the NMEA of
// another camera (any talker, the Thinkware "gsensori,...;GNRMC,...;CAR,..." form) turned
// into the same records.

#include <memory>

#include "catalogue/CameraFamily.h"
#include "player/Mp4TextTrackReader.h"

namespace vizo {

// Looks at the first records to tell the two apart; family is set to Vizo or NmeaText.
std::unique_ptr<IRecordReader> OpenTextTrackRecords(std::unique_ptr<CMp4TextTrackReader> track, CameraFamily& family);

}  // namespace vizo
