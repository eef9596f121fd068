#pragma once
// What the rear video window and the full-screen window ask of the main window: the playback
// commands their keys and buttons start, and where the main window stands.

#include <QRect>

namespace vizo {

class IVideoWindowHost {
 public:
  virtual ~IVideoWindowHost() = default;
  // Space: pause while playing, otherwise play.
  virtual void PlayOrPause() = 0;
  virtual void ToggleFullScreen() = 0;
  virtual void ToggleMirror(int camera) = 0;
  virtual bool FullScreenVisible() const = 0;
  // The main window's frame on the screen; the rear window docks to it.
  virtual QRect MainWindowRect() const = 0;
  // The main player draws its rear picture into the rear window: ask it to redraw after a
  // change of size.
  virtual void RepaintMainPlayer() = 0;
};

}  // namespace vizo
