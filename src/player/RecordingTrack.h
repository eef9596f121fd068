#pragma once
// The sensor track of a recording read through the player, as the viewer reads it when the
// recording is opened: for the command line and for exporting a recording that is not open.

#include <optional>
#include <string>

#include "drivedata/SensorTrack.h"

namespace vizo {

class CMediaPlayer;

// The track of the file the player has open: whole seconds of its duration, cut to the
// longest recording there can be when the file claims more.
SensorTrack ReadOpenTrack(CMediaPlayer& player);

// Opens the file in a silent player of its own and reads its track; nothing, with the
// reason in error, when it does not open as a recording.
std::optional<SensorTrack> ReadRecordingTrack(const std::string& path, std::string& error);

}  // namespace vizo
