#pragma once
// What the rear video window and the full-screen window ask of the main window: the playback
// commands their keys and buttons start, and where the main window stands.

#include <QRect>

namespace vizo {

class IVideoWindowHost {
 public:
  virtual ~IVideoWindowHost() = default;
  // A key pressed in a video window; it goes through the same key map as the main window's
  // (Space plays or pauses, Enter and Esc switch full screen or the camera, 1 and 2 mirror).
  virtual void HandleKey(int key) = 0;
  virtual void ToggleFullScreen() = 0;
  virtual void ToggleMirror(int camera) = 0;
  // The main window's frame on the screen; the rear window docks to it.
  virtual QRect MainWindowRect() const = 0;
  // The main player draws its rear picture into the rear window: ask it to redraw after a
  // change of size.
  virtual void RepaintMainPlayer() = 0;
};

}  // namespace vizo
