#pragma once
// The playback controller: turns the user's choices into calls of the two players (the main
// window's and the full-screen one, only one of which runs; the full-screen one opens the
// recording only when full screen is first asked for) and keeps every display in step
// with the video through a once-a-second tick. It owns the per-recording data (sensor track,
// store, timeline) and the state of every switch (play, sound, speed, kinds, order, full
// screen), and decides everything; the window only forwards input and shows. What is shown for
// the current second is one snapshot, made whenever the position changes.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/RecEntry.h"
#include "drivedata/SensorTrack.h"
#include "playback/PlaybackView.h"
#include "playback/SecondSnapshot.h"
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
};

struct SpeedStep {
  const char* caption;
  float rate;  // the rate the player plays at: the caption's own
};
inline constexpr SpeedStep kSpeedTable[7] = {{"1/8x", 0.125f}, {"1/4x", 0.25f}, {"1/2x", 0.5f}, {"1x", 1.0f},
                                             {"2x", 2.0f},     {"4x", 4.0f},    {"8x", 8.0f}};
inline constexpr int kNormalSpeed = 3;
// The buttons move within these rows only.
inline constexpr int kSlowestSpeed = 1;
inline constexpr int kFastestSpeed = 5;

enum class WheelTarget { None, Volume, Brightness };
// The keys of every window (main, full screen, rear video, maps, list) go through one map.
enum class PlaybackKey { Space, Enter, Escape, Digit1, Digit2, Other };

class CPlaybackController {
 public:
  CPlaybackController(IPlaybackEngine& mainPlayer, IPlaybackEngine& fullScreenPlayer, IPlaybackView& view,
                      const UiText& texts, bool miles);
  ~CPlaybackController();
  CPlaybackController(const CPlaybackController&) = delete;
  CPlaybackController& operator=(const CPlaybackController&) = delete;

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
  // The card's time offset in seconds: it moves the times the title shows, the open
  // recording's at once.
  void SetTimeOffset(int seconds);
  int TimeOffset() const { return timeOffset_; }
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
  // A click on the map's route: the player goes to the second and plays on as before. false
  // (nothing done) unless a recording is open with its data read and the second is within it.
  bool SeekRoute(int second);
  // Sets or removes the bookmark of a second through the store; true when the store took it.
  bool SetBookmark(int second, bool on);
  void ToggleUnit();
  // The kind and order buttons: a kind button hides or lists its kind (at least one kind stays
  // listed), an order button switches the order. false when nothing changed.
  bool SwitchKind(int clickedId);
  bool SwitchOrder(int clickedId);
  bool KindListed(int kind) const;
  bool AscendingOrder() const { return ascending_; }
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
  // A key of any of the windows; true when consumed.
  bool OnKey(PlaybackKey key);

  // Pause around modal work: the main graph's state before it (-1 without a graph object).
  int BeginModal();
  void EndModal(int savedState);

  UiMode Mode() const { return mode_; }
  int SelectedPosition() const { return selected_; }
  int CurrentEntry() const { return current_; }
  int Duration() const { return duration_; }
  int CurrentSecond() const { return snapshot_.second; }
  // Everything shown for the current second; print and capture take their values from it.
  const SecondSnapshot& Snapshot() const { return snapshot_; }
  bool Playing() const { return mode_ == UiPlaying; }
  bool SoundEnabled() const { return soundOn_; }
  bool FullScreen() const { return fullScreen_; }
  int SeekValue() const { return seekValue_; }
  int SpeedIndex() const { return speedIndex_; }
  bool Miles() const { return miles_; }
  bool SeekDragging() const { return dragging_; }
  WheelTarget Wheel() const { return wheel_; }
  const SensorTrack& Track() const { return track_; }
  const CTimeline& Timeline() const { return timeline_; }
  CRecordingStore& Store() { return *store_; }
  // The open recording's sensor track and store are still being read (off the window's thread).
  bool Loading() const { return loading_; }
  // Stops reading them: a later result is dropped.
  void CancelLoad();
  const RecEntry* CurrentRecording() const;
  // The player whose window shows now.
  IPlaybackEngine& VisiblePlayer();
  // A player is opening a recording: its wait for the first frames lets the window paint and
  // its timers run, but nothing may touch the players until it returns. The timers are
  // ignored meanwhile (they come again).
  bool Opening() const { return opening_; }
  // Runs the action at once, or, during an open, right after the player's open returns.
  void AfterOpen(std::function<void()> action);

 private:
  bool OpenCurrentRecording();
  // Opens a player with the timers and the actions of AfterOpen held until it returns.
  bool OpenPlayer(IPlaybackEngine& player, const std::string& path, const std::string& rearPath);
  void OpenFullScreenPlayer();
  struct LoadJob;
  void LoadRecordingData();
  void FinishLoad(LoadJob& job);
  void AfterLoad();
  void FailedOpen();
  void EndOfList();
  void CloseBoth();
  void Tick();
  std::int64_t ReadPositionMs();
  int ReadSecond() { return static_cast<int>(ReadPositionMs() / 1000); }
  // The snapshot of a position of the open recording.
  SecondSnapshot SnapshotAt(std::int64_t positionMs) const;
  // Makes the snapshot of a position and shows it; the maps follow unless the tick's own
  // map timer does that.
  void ShowPosition(std::int64_t positionMs, bool followMaps);
  void PauseGraphs();
  void Jump(int second);
  void SeekBoth(int second);
  void ApplyBrightness();
  void ApplyVolume(int level);
  void ChangeSpeed(int index);
  void SetEnabling();
  void FollowMaps();
  void ApplySoundLevel();
  int BrightnessOffset() const { return brightness_ * 3 - 150; }
  bool GraphActive() const;

  IPlaybackEngine& main_;
  IPlaybackEngine& full_;
  IPlaybackView& view_;
  const UiText& texts_;
  bool miles_;

  std::string cardFolder_;
  std::string fullScreenPending_;      // the file the full-screen player is still to open
  std::string fullScreenPendingRear_;  // and its rear file, when the rear picture has one
  int timeOffset_ = 0;
  std::vector<RecEntry> table_;
  std::vector<int> indexList_;
  UiMode mode_ = UiNoCard;
  int selected_ = -1;
  int current_ = -1;
  int duration_ = 0;
  SecondSnapshot snapshot_;
  int seekValue_ = 0;
  int dragSecond_ = 0;
  bool dragging_ = false;
  int speedIndex_ = kNormalSpeed;
  int volume_ = 50;
  int brightness_ = 50;
  bool mirror1_ = false;
  bool mirror2_ = false;
  bool soundOn_ = true;
  bool fullScreen_ = false;
  bool kindListed_[3] = {true, true, true};
  bool ascending_ = true;
  WheelTarget wheel_ = WheelTarget::None;
  bool opening_ = false;
  std::vector<std::function<void()>> afterOpen_;

  SensorTrack track_;
  std::unique_ptr<CRecordingStore> store_;
  int loadGeneration_ = 0;  // counts loads, so the result of an earlier one is dropped
  bool loading_ = false;
  std::shared_ptr<std::atomic<bool>> loadCancelled_;
  CTimeline timeline_;
};

}  // namespace vizo
