#include "player/RecordingTrack.h"

#include <algorithm>
#include <cstdint>

#include "drivedata/SensorTrackBuilder.h"
#include "platform/RecordingLimits.h"
#include "player/MediaPlayer.h"

namespace vizo {

SensorTrack ReadOpenTrack(CMediaPlayer& player) {
  IStreamParseControl* source = player.RecordSource();
  if (!source) return {};
  // Whole seconds of the player's duration, as the playback controller sets it; a length
  // beyond any real recording is cut to the longest there can be before it is narrowed.
  const int duration = static_cast<int>(std::min<std::int64_t>(player.DurationMs() / 1000, kMaxRecordingSeconds));
  return BuildSensorTrack(*source, duration);
}

std::optional<SensorTrack> ReadRecordingTrack(const std::string& path, std::string& error) {
  NullRenderTarget front;  // outlive the player that draws into them
  NullRenderTarget rear;
  CMediaPlayer player;
  player.SetSilent(true);
  player.AttachWindows(&front, &rear);
  if (!player.Open(path)) {
    error = player.OpenError();
    return std::nullopt;
  }
  if (!player.RecordSource()) {
    error = "no record source";
    return std::nullopt;
  }
  return ReadOpenTrack(player);
}

}  // namespace vizo
