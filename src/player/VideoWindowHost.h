#pragma once
// What the rear video window and the full-screen window ask of the main window: the playback
// commands their keys and buttons start, and where the main window stands.

#include <QRect>
#include <Qt>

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

  // The keys both video windows share: Space plays or pauses, 1 and 2 mirror a camera. true
  // when the key was one of them.
  bool HandleSharedKey(int key) {
    switch (key) {
      case Qt::Key_Space:
        PlayOrPause();
        return true;
      case Qt::Key_1:
        ToggleMirror(1);
        return true;
      case Qt::Key_2:
        ToggleMirror(2);
        return true;
      default:
        return false;
    }
  }
};

}  // namespace vizo
