#pragma once

#include <string>

#include "app/cli/CliCommands.h"
#include "player/MediaPlayer.h"
#include "player/RegistryMarker.h"

namespace vizo::cli {

// A windowless, silent player with the file open; exit 2 when the file cannot be read,
// exit 1 when it can but does not open as a recording.
class HeadlessPlayer {
 public:
  explicit HeadlessPlayer(const std::string& path) {
    RequireInputFile(path);
    WriteRegistryMarker();  // as the viewer does when it starts
    player.SetSilent(true);
    player.AttachWindows(&front_, &rear_);
    // The file is there and readable (checked above): what fails is reading it as a video.
    if (!player.Open(path)) throw CliError(kExitFailed, "cannot open " + path + ": " + player.OpenError());
  }

 private:
  NullRenderTarget front_;  // outlive the player that draws into them
  NullRenderTarget rear_;

 public:
  CMediaPlayer player;
};

}  // namespace vizo::cli
