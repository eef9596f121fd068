#pragma once
// What the playback controller tells the window that shows playback: control visibility and
// enabling by id, the texts beside the video, the sliders, timers, the video windows, the list
// panel, the satellites and the message box. The controller keeps its own state and never asks
// the window what it shows. The main window implements it; tests use a fake that records the
// calls.

#include <functional>
#include <string>
#include <vector>

#include "drivedata/SensorTrack.h"
#include "drivedata/TripTexts.h"
#include "playback/SecondSnapshot.h"

namespace vizo {

class IPlaybackView {
 public:
  virtual ~IPlaybackView() = default;

  // Controls of the main window by id.
  virtual void ShowControl(int id, bool show) = 0;
  virtual void EnableControl(int id, bool enable) = 0;
  // Captions of the captioned buttons (speed 1045, camera 1 1016).
  virtual void SetControlCaption(int id, const std::string& caption) = 0;

  // Texts beside the video.
  virtual void SetTimeText(const std::string& text) = 0;
  virtual void SetTitleText(const std::string& text) = 0;
  virtual void SetMemoText(const std::string& text) = 0;
  // Distance, average/maximum, current speed and the gauge picture.
  virtual void ShowDriveTexts(const DriveTexts& texts) = 0;
  virtual void ShowCurrentSpeed(const std::string& text, int gaugeIndex) = 0;
  // The time, current speed and gauge of the second shown.
  virtual void ShowSecond(const SecondSnapshot& snapshot) = 0;

  // The seek bar's thumb at a timeline pixel, redrawn at once.
  virtual void MoveSeekThumb(int pixel) = 0;
  // Redraws the three sliders at these values.
  virtual void RedrawSliders(int seekValue, int volume, int brightness) = 0;
  // Whether the left button still holds the seek bar (a press that moved nothing sends no
  // commit, so the drag state is ended by the tick once the button is up).
  virtual bool SeekBarHeld() const = 0;

  // Runs work off the window's thread, then done on the window's thread; done is dropped when
  // the window is gone by then.
  virtual void RunInBackground(std::function<void()> work, std::function<void()> done) = 0;

  // Window timers of the main window.
  virtual void StartTimer(int id, int milliseconds) = 0;
  virtual void StopTimer(int id) = 0;

  // Video windows.
  virtual void ShowMainVideo(bool show) = 0;
  virtual void ShowRearWindow(bool show) = 0;
  virtual void ShowFullScreen(bool show) = 0;
  virtual void SwitchFullScreenCamera() = 0;
  virtual void SetRearCameraCaption(const std::string& caption) = 0;

  // The list panel.
  virtual void ShowListPanel(bool show) = 0;
  virtual void EnableListPanel(bool enable) = 0;
  virtual void SetListItemData(int row, int data) = 0;
  virtual void SetListSelection(int row) = 0;  // -1 clears it
  virtual void ShowEmptyList() = 0;            // one empty row, nothing to open

  // Satellites; a window that does not exist simply ignores these.
  virtual void ShowGraphStrip(bool show) = 0;
  // The graph strip of the opened recording: its track, timeline and bookmark flags.
  virtual void SetupGraphStrip(const SensorTrack& track, const std::vector<int>& timeline,
                               const std::vector<unsigned char>& bookmarkFlags) = 0;
  // Shows the current map window when the map show flag says so; HideMaps hides both.
  virtual void ShowCurrentMap() = 0;
  virtual void HideMaps() = 0;
  // Both map windows follow the snapshot: the marker to its position when it has a fix (never
  // to 0, 0), the route's driven part to its second.
  virtual void MoveMaps(const SecondSnapshot& snapshot) = 0;
  // The route the maps draw, from the opened recording's track (an empty track: none).
  virtual void ShowRoute(const SensorTrack& track) = 0;

  // A warning box with a row of the text table.
  virtual void ShowMessage(int textRow) = 0;
  virtual void SetWaitCursor(bool wait) = 0;
  // Whether the card folder can still be read (a card pulled out cannot).
  virtual bool CardFolderPresent() const = 0;
};

}  // namespace vizo
