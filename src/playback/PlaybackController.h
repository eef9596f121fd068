#pragma once
// The playback controller: turns the user's choices into calls of the two players (the main
// window's and the full-screen one, only one of which runs) and keeps every display in step
// with the video through a once-a-second tick. It owns the per-recording data (sensor track,
// store, timeline) and decides everything; the window only forwards input and shows.

#include <string>
#include <vector>

#include "catalogue/RecEntry.h"
#include "drivedata/SensorTrack.h"
#include "playback/PlaybackView.h"
#include "playback/Timeline.h"
#include "player/PlaybackEngine.h"
#include "store/RecordingStore.h"
#include "texts/UiText.h"

namespace vizo {

enum UiMode : int { UiNoCard = 0, UiPlaying = 3, UiPaused = 4, UiCardReady = 5 };

// Timers of the main window that the controller starts and answers.
enum PlaybackTimer : int {
  kTimerSliders = 1,
  kTimerTick = 2,
  kTimerRearWindow = 3,
  kTimerMapFollow = 4,
  // Opens the full-screen player once the window's player shows its first frame.
  kTimerOpenFullScreen = 15,
};

struct SpeedStep {
  const char* caption;
  float rate;  // stored in the player, which runs at no less than 0.5 and no more than 2.0
};
inline constexpr SpeedStep kSpeedTable[7] = {{"1/8x", 0.125f}, {"1/4x", 0.25f}, {"1/2x", 0.5f}, {"1x", 1.0f},
                                             {"2x", 1.5f},     {"4x", 2.0f},    {"8x", 4.0f}};
inline constexpr int kNormalSpeed = 3;

enum class WheelTarget { None, Volume, Brightness };
enum class PlaybackKey { Space, Enter, Escape, Digit1, Digit2, Other };

class CPlaybackController {
 public:
  CPlaybackController(IPlaybackEngine& mainPlayer, IPlaybackEngine& fullScreenPlayer, IPlaybackView& view,
                      const UiText& texts, bool miles);

  // Levels and mirrors read from the settings at start-up.
  void SetLevels(int volume, int brightness, bool mirrorCamera1, bool mirrorCamera2);
  int Volume() const { return volume_; }
  int Brightness() const { return brightness_; }
  bool Mirror(int camera) const { return camera == 1 ? mirror1_ : mirror2_; }
  // "%s%s": the mirror mark (when mirrored) and the camera's name.
  std::string CameraCaption(int camera) const;

  // The card and its recordings.
  void SetCardFolder(std::string cardFolder) { cardFolder_ = std::move(cardFolder); }
  const std::string& CardFolder() const { return cardFolder_; }
  void SetRecordingTable(std::vector<RecEntry> table) { table_ = std::move(table); }
  const std::vector<RecEntry>& RecordingTable() const { return table_; }
  void SetIndexList(std::vector<int> indexList, int selectedPosition);
  const std::vector<int>& IndexList() const { return indexList_; }
  // The selected position leaves the list (a kind or order change): the playing recording goes
  // on, but its end returns to card ready.
  void ForgetSelectedPosition() { selected_ = -1; }

  void SetUiMode(UiMode mode);
  void HighlightRow(int position);
  void SelectRecording(int position);
  void Play();
  void Pause();
  void StopPlayback();
  void NextFile();
  void PreviousFile();
  void StepBack();
  void StepForward();
  void PreviousBookmark();
  void NextBookmark();
  void Slower();
  void Faster();
  void NormalSpeed();
  void SoundOn();
  void SoundOff();
  void ToggleMirror(int camera);
  void ToggleFullScreen();
  void SeekToSecond(int second);
  void ToggleUnit();
  void ClearWheelTarget() { wheel_ = WheelTarget::None; }

  // Timers 1 to 4.
  void OnTimer(int id);

  // The sliders; each returns the text its value tooltip shows.
  std::string OnVolumeSlider(int value);
  std::string OnBrightnessSlider(int value);
  std::string SeekHover(int x);
  // Press and drag are refused (empty text, false) while no recording is open.
  bool SeekPress(int x, std::string& tip);
  bool SeekMove(int sliderValue, std::string& tip);
  void SeekCommit();
  // A wheel notch; false when no level was touched last (the wheel then does its usual work).
  bool OnWheel(int delta);
  // A key of the main window; true when consumed.
  bool OnKey(PlaybackKey key);

  // Pause around modal work: the main graph's state before it (-1 without a graph object).
  int BeginModal();
  void EndModal(int savedState);

  UiMode Mode() const { return mode_; }
  int SelectedPosition() const { return selected_; }
  int CurrentEntry() const { return current_; }
  int Duration() const { return duration_; }
  int CurrentSecond() const { return second_; }
  int SeekValue() const { return seekValue_; }
  int SpeedIndex() const { return speedIndex_; }
  bool Miles() const { return miles_; }
  bool SeekDragging() const { return dragging_; }
  WheelTarget Wheel() const { return wheel_; }
  const SensorTrack& Track() const { return track_; }
  const CTimeline& Timeline() const { return timeline_; }
  CRecordingStore& Store() { return store_; }
  const RecEntry* CurrentRecording() const;
  // The player whose window shows now.
  IPlaybackEngine& VisiblePlayer();

 private:
  bool OpenCurrentRecording();
  void OpenFullScreenPlayer();
  void LoadRecordingData();
  void AfterLoad();
  void FailedOpen();
  void EndOfList();
  void CloseBoth();
  void Tick();
  int ReadSecond();
  void Jump(int second);
  void SeekBoth(int second);
  void ApplyBrightness();
  void ApplyVolume(int level);
  void ChangeSpeed(int index);
  void SetEnabling();
  void FollowMaps(int second);
  int BrightnessOffset() const { return brightness_ * 3 - 150; }
  bool GraphActive() const;

  IPlaybackEngine& main_;
  IPlaybackEngine& full_;
  IPlaybackView& view_;
  const UiText& texts_;
  bool miles_;

  std::string cardFolder_;
  std::string fullScreenPending_;  // the file the full-screen player is still to open
  std::vector<RecEntry> table_;
  std::vector<int> indexList_;
  UiMode mode_ = UiNoCard;
  int selected_ = -1;
  int current_ = -1;
  int duration_ = 0;
  int second_ = 0;
  int seekValue_ = 0;
  int dragSecond_ = 0;
  bool dragging_ = false;
  int speedIndex_ = kNormalSpeed;
  int volume_ = 50;
  int brightness_ = 50;
  bool mirror1_ = false;
  bool mirror2_ = false;
  WheelTarget wheel_ = WheelTarget::None;

  SensorTrack track_;
  CRecordingStore store_;
  CTimeline timeline_;
};

}  // namespace vizo
