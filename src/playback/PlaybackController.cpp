#include "playback/PlaybackController.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "catalogue/RecListRows.h"
#include "drivedata/SensorTrackBuilder.h"
#include "drivedata/StreamParseControl.h"
#include "drivedata/TripTexts.h"
#include "skin/MainLayout.h"

namespace vizo {

using namespace mainwnd;

namespace {

constexpr int kSliderRedrawMs = 100;
constexpr int kTickMs = 1000;
constexpr int kRearWindowDelayMs = 200;
// Text rows: the first two go to ShowMessage, the camera rows to texts_.Text for the captions.
constexpr int kRowFileNotAvailable = 38;
constexpr int kRowCardRemoved = 43;
constexpr int kRowCamera1 = 20;
constexpr int kRowCamera2 = 21;
constexpr const char* kMirrorMark = "\u25D1\u3000";

// The error_code overload reports a failed lookup without throwing, so a pulled card simply counts
// as no file.
bool IsRegularFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

// Ends the records early once the load they feed is no longer wanted.
class CCancellableSource : public IStreamParseControl {
 public:
  // Keeps references, so the source and the flag must outlive it; the load job owns both while the
  // worker reads.
  CCancellableSource(IStreamParseControl& source, const std::atomic<bool>& cancelled)
      : source_(source), cancelled_(cancelled) {}
  HRESULT SetSourceFlag(std::uint8_t flag) override { return source_.SetSourceFlag(flag); }
  HRESULT ReadTextRecord(char* buffer, std::int32_t* size, std::uint32_t* timeMs) override {
    // The flag is looked at before each record, so a cancelled load finishes at most the record
    // already under way.
    return cancelled_ ? E_FAIL : source_.ReadTextRecord(buffer, size, timeMs);
  }

 private:
  IStreamParseControl& source_;
  const std::atomic<bool>& cancelled_;
};

}  // namespace

// What a load reads off the window's thread; only the worker touches it until done runs.
struct CPlaybackController::LoadJob {
  // Null for a recording shorter than a second: the track then stays empty, but the store is still
  // loaded.
  std::unique_ptr<IStreamParseControl> source;
  std::string cardFolder;
  std::string folderPrefix;
  std::string storeKey;
  int duration = 0;
  // Held by the job and by loadCancelled_, so the worker can still read the flag after the
  // controller has let go of it.
  std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
  SensorTrack track;
  std::unique_ptr<CRecordingStore> store = std::make_unique<CRecordingStore>();
};

CPlaybackController::CPlaybackController(IPlaybackEngine& mainPlayer, IPlaybackEngine& fullScreenPlayer,
                                         IPlaybackView& view, const UiText& texts, bool miles)
    : main_(mainPlayer),
      full_(fullScreenPlayer),
      view_(view),
      texts_(texts),
      miles_(miles),
      store_(std::make_unique<CRecordingStore>()) {}

CPlaybackController::~CPlaybackController() { CancelLoad(); }

// Stores the values without touching the players; opening a recording sends the brightness and
// mirror settings on.
void CPlaybackController::SetLevels(int volume, int brightness, bool mirrorCamera1, bool mirrorCamera2) {
  volume_ = std::clamp(volume, 0, 100);
  brightness_ = std::clamp(brightness, 0, 100);
  mirror1_ = mirrorCamera1;
  mirror2_ = mirrorCamera2;
}

std::string CPlaybackController::CameraCaption(int camera) const {
  const bool mirrored = camera == 1 ? mirror1_ : mirror2_;
  return std::string(mirrored ? kMirrorMark : "") + std::string(texts_.Text(camera == 1 ? kRowCamera1 : kRowCamera2));
}

// Each entry maps a list row to its index in table_; SelectRecording reads current_ from it.
void CPlaybackController::SetIndexList(std::vector<int> indexList, int selectedPosition) {
  indexList_ = std::move(indexList);
  selected_ = selectedPosition;
}

void CPlaybackController::SetTimeOffset(int seconds) {
  timeOffset_ = seconds;
  if (const RecEntry* entry = CurrentRecording()) view_.SetTitleText(RecTitleText(*entry, timeOffset_));
}

// The pointer leads into table_, so it must not be kept across a change of that table.
const RecEntry* CPlaybackController::CurrentRecording() const {
  if (current_ < 0 || current_ >= static_cast<int>(table_.size())) return nullptr;
  return &table_[current_];
}

IPlaybackEngine& CPlaybackController::VisiblePlayer() { return fullScreen_ ? full_ : main_; }

// The main player answers for both: in full screen it is paused, not closed, so its state still
// tells whether a recording is open.
bool CPlaybackController::GraphActive() const {
  const int state = main_.State();
  return state == IPlaybackEngine::kRunning || state == IPlaybackEngine::kPaused;
}

// ---- UI modes -------------------------------------------------------------------------------

void CPlaybackController::SetUiMode(UiMode mode) {
  mode_ = mode;
  if (mode == UiNoCard || mode == UiCardReady) {
    CancelLoad();
    view_.StopTimer(kTimerTick);
    view_.StopTimer(kTimerMapFollow);
    // -1 means no recording is open, while 0 is an open one shorter than a second; the seek
    // methods test for the difference.
    duration_ = -1;
    current_ = -1;
    seekValue_ = 0;
    snapshot_ = SecondSnapshot{};
    view_.StartTimer(kTimerSliders, kSliderRedrawMs);
    view_.ShowMainVideo(false);
    view_.ShowRearWindow(false);
    view_.ShowGraphStrip(false);
    view_.EnableControl(kMemo, false);
    view_.SetMemoText("");
    view_.SetTimeText("");
    view_.SetTitleText("");
    view_.ShowDriveTexts(ZeroDriveTexts(miles_));  // also gauge picture 0
    view_.ShowControl(kPlay, false);
    view_.ShowControl(kPause, true);
    if (mode == UiNoCard) {
      store_->Close();
      // Card ready leaves selected_ as it is, because SelectRecording and EndOfList still need the
      // old row to take its playing mark off.
      selected_ = -1;
      speedIndex_ = kNormalSpeed;
      view_.SetControlCaption(kSpeed, kSpeedTable[kNormalSpeed].caption);
      view_.EnableControl(kSpeed, false);
      view_.ShowListPanel(false);
      view_.HideMaps();
      for (const KindButtons& kind : kKindButtons) {
        view_.ShowControl(kind.shown, true);
        view_.ShowControl(kind.hidden, false);
      }
      std::fill(std::begin(kindListed_), std::end(kindListed_), true);
      ascending_ = true;
      view_.ShowControl(kOrderAscending, true);
      view_.ShowControl(kOrderDescending, false);
    } else {
      track_ = SensorTrack{};
      view_.ShowListPanel(true);
      view_.EnableListPanel(true);
      view_.EnableControl(kMap, true);
    }
  }
  SetEnabling();
}

// Derives the buttons' state from mode_, fullScreen_ and the bookmark flags, so it has to run
// again after a change to one of them.
void CPlaybackController::SetEnabling() {
  const bool active = mode_ == UiPlaying || mode_ == UiPaused;
  const bool windowed = !fullScreen_;
  view_.EnableControl(kCapture, active && windowed);
  view_.EnableControl(kPrint, active && windowed);
  view_.EnableControl(kFullScreen, active);
  for (int id : {kNormalShown, kNormalHidden, kEventShown, kEventHidden, kParkingShown, kParkingHidden, kOrderAscending,
                 kOrderDescending}) {
    view_.EnableControl(id, mode_ != UiNoCard);
  }
  for (int id : {kSlower, kFaster, kPreviousFile, kStepBack, kPause, kStepForward, kNextFile}) {
    view_.EnableControl(id, active);
  }
  const bool bookmarks = active && !store_->BookmarkFlags().empty();
  view_.EnableControl(kPreviousBookmark, bookmarks);
  view_.EnableControl(kNextBookmark, bookmarks);
}

// ---- Choosing and opening a recording --------------------------------------------------------

void CPlaybackController::HighlightRow(int position) {
  wheel_ = WheelTarget::None;
  view_.SetListSelection(position);
}

// Goes through card ready first, so nothing of the old recording stays on screen, then opens the
// new one. Picking the row already selected does nothing, which keeps it from restarting.
void CPlaybackController::SelectRecording(int position) {
  if (position == selected_) return;
  if (position < 0 || position >= static_cast<int>(indexList_.size())) return;
  wheel_ = WheelTarget::None;
  SetUiMode(UiCardReady);
  // The list is locked until the opening is over, so another row cannot be picked halfway.
  view_.EnableListPanel(false);
  if (selected_ >= 0) view_.SetListItemData(selected_, 0);
  view_.SetListItemData(position, 1);
  selected_ = position;
  // Must follow SetUiMode, which has just reset current_ to -1.
  current_ = indexList_[position];

  view_.SetWaitCursor(true);
  if (OpenCurrentRecording()) {
    LoadRecordingData();  // finishes with the after-load step once the data is read
  } else {
    FailedOpen();
  }
  view_.SetWaitCursor(false);
  view_.EnableListPanel(true);
}

bool CPlaybackController::OpenCurrentRecording() {
  const RecEntry* entry = CurrentRecording();
  if (!entry) return false;
  const std::string path = entry->FilePath(cardFolder_);
  if (!IsRegularFile(path)) return false;

  // Another camera's rear picture may be a file of its own; the pair plays as one recording.
  const std::string rearPath = entry->RearFilePath(cardFolder_);
  main_.SetSourceFlag(false);
  if (!OpenPlayer(main_, path, rearPath)) return false;
  // A file without a picture opens as an empty graph; it cannot be played.
  if (main_.State() == IPlaybackEngine::kUnbuilt || main_.VideoStreamCount() < 1) {
    main_.Close();
    return false;
  }
  duration_ = static_cast<int>(std::max<std::int64_t>(main_.DurationMs(), 0) / 1000);
  view_.SetTimeText(PlayTimeText(0, duration_));
  view_.SetTitleText(RecTitleText(*entry, timeOffset_));
  if (speedIndex_ == kNormalSpeed && soundOn_) SoundOn();

  const float rate = kSpeedTable[speedIndex_].rate;
  main_.SetRate(rate);
  main_.SetBrightness(1, BrightnessOffset());
  main_.SetMirror(1, mirror1_);

  view_.ShowFullScreen(false);
  fullScreen_ = false;
  full_.Stop();
  full_.Close();
  // The full-screen player opens the same file only when full screen is first asked for: a
  // second decoder from the start would hold another set of frames (hundreds of megabytes
  // for a large picture) and a second wait for the first frame, mostly for nothing.
  fullScreenPending_ = path;
  fullScreenPendingRear_ = rearPath;

  view_.ShowMainVideo(true);
  if (main_.VideoStreamCount() >= 2) {
    main_.SetBrightness(2, BrightnessOffset());
    main_.SetMirror(2, mirror2_);
    view_.StartTimer(kTimerRearWindow, kRearWindowDelayMs);
  }
  Play();
  return true;
}

void CPlaybackController::OpenFullScreenPlayer() {
  if (fullScreenPending_.empty()) return;
  const std::string path = std::move(fullScreenPending_);
  const std::string rearPath = std::move(fullScreenPendingRear_);
  fullScreenPending_.clear();
  fullScreenPendingRear_.clear();
  full_.SetSourceFlag(false);
  if (!OpenPlayer(full_, path, rearPath)) return;  // a failure only leaves the full-screen view dark
  // It takes over the settings of the moment; the hand-over then gives it the position.
  full_.SetRate(kSpeedTable[speedIndex_].rate);
  full_.Pause();
  for (int camera = 1; camera <= std::min(full_.VideoStreamCount(), 2); ++camera) {
    full_.SetBrightness(camera, BrightnessOffset());
    full_.SetMirror(camera, camera == 1 ? mirror1_ : mirror2_);
  }
}

bool CPlaybackController::OpenPlayer(IPlaybackEngine& player, const std::string& path, const std::string& rearPath) {
  if (opening_) return false;
  opening_ = true;
  const bool opened = player.OpenWithRear(path, rearPath);
  opening_ = false;
  for (auto& action : std::exchange(afterOpen_, {})) action();
  return opened;
}

void CPlaybackController::AfterOpen(std::function<void()> action) {
  if (opening_)
    afterOpen_.push_back(std::move(action));
  else
    action();
}

// Does not wait for the worker. The flag makes it stop reading, and the raised generation makes
// its closing step drop the result, even when the reading was already complete.
void CPlaybackController::CancelLoad() {
  if (loadCancelled_) *loadCancelled_ = true;
  loadCancelled_.reset();
  ++loadGeneration_;
  loading_ = false;
}

void CPlaybackController::LoadRecordingData() {
  CancelLoad();
  const RecEntry& entry = *CurrentRecording();
  auto job = std::make_shared<LoadJob>();
  job->source = duration_ >= 1 ? main_.OpenRecordSource() : nullptr;
  job->cardFolder = cardFolder_;
  job->folderPrefix = entry.folderPrefix;
  job->storeKey = entry.StoreKey();
  job->duration = duration_;
  if (duration_ < 1) duration_ = 0;
  // Until the data is read the recording plays without values or bookmarks of any other.
  track_ = SensorTrack{};
  store_ = std::make_unique<CRecordingStore>();
  timeline_ = CTimeline();
  snapshot_ = SnapshotAt(0);
  view_.ShowRoute(track_);  // the last recording's route goes with its data
  loadCancelled_ = job->cancelled;
  loading_ = true;
  const int generation = loadGeneration_;
  // A long or damaged recording or store must not stop the window: the reading runs beside it.
  view_.RunInBackground(
      [job] {
        if (job->source) {
          CCancellableSource source(*job->source, *job->cancelled);
          job->track = BuildSensorTrack(source, job->duration);
        }
        if (!*job->cancelled) job->store->LoadStore(job->cardFolder, job->folderPrefix, job->storeKey, job->duration);
      },
      [this, job, generation] {
        // The full-screen player may be opening: the data is taken once it has.
        AfterOpen([this, job, generation] {
          if (generation == loadGeneration_) FinishLoad(*job);
        });
      });
}

void CPlaybackController::FinishLoad(LoadJob& job) {
  loading_ = false;
  loadCancelled_.reset();
  track_ = std::move(job.track);
  store_ = std::move(job.store);
  // Built from the store's positions, so the new store must already be in place.
  timeline_ = CTimeline(store_->TimelinePositions(), duration_);
  view_.SetMemoText(store_->Memo());
  view_.EnableControl(kMemo, store_->IsOpen());
  SetEnabling();  // the bookmark buttons follow the flags just read
  AfterLoad();
  // Paused while the data was read: the second on screen gets its values now.
  if (!Playing()) ShowPosition(ReadPositionMs(), true);
}

void CPlaybackController::AfterLoad() {
  DriveTexts totals = ZeroDriveTexts(miles_);
  const DriveTexts withTrack = DriveTextsAt(track_, 0, miles_);
  totals.distance = withTrack.distance;
  totals.averageMaximum = withTrack.averageMaximum;
  view_.ShowDriveTexts(totals);
  if (track_.HasTables() || !store_->BookmarkFlags().empty()) {
    view_.SetupGraphStrip(track_, store_->TimelinePositions(), store_->BookmarkFlags());
    view_.ShowGraphStrip(true);
  }
  if (Playing()) {
    view_.StartTimer(kTimerTick, kTickMs);
    view_.StartTimer(kTimerMapFollow, kTickMs);
  }
  // Before the map is shown: showing it fits the view to the route.
  view_.ShowRoute(track_);
  view_.ShowCurrentMap();
}

void CPlaybackController::FailedOpen() {
  // The row is not left marked as playing, so the user can try it again.
  if (selected_ >= 0) view_.SetListItemData(selected_, 0);
  // Without this, SelectRecording would take a second click on the same row for the current one
  // and ignore it.
  selected_ = -1;
  current_ = -1;
  // Tells one missing or unplayable file from a removed card: with the folder still there the list
  // stays, otherwise it is emptied.
  if (view_.CardFolderPresent()) {
    view_.ShowMessage(kRowFileNotAvailable);
    return;
  }
  table_.clear();
  indexList_.clear();
  view_.ShowEmptyList();
  view_.ShowMessage(kRowCardRemoved);
}

// ---- Transport -----------------------------------------------------------------------------

void CPlaybackController::Play() {
  if (fullScreen_) {
    main_.Pause();
    full_.Play();
  } else {
    full_.Pause();
    main_.Play();
  }
  wheel_ = WheelTarget::None;
  SetUiMode(UiPlaying);
  view_.StartTimer(kTimerTick, kTickMs);
  view_.StartTimer(kTimerMapFollow, kTickMs);
  view_.ShowControl(kPause, true);
  view_.ShowControl(kPlay, false);
}

// Stops both players and the two repeating timers without updating the position; callers that show
// a second of their own use this instead of Pause.
void CPlaybackController::PauseGraphs() {
  wheel_ = WheelTarget::None;
  main_.Pause();
  full_.Pause();
  SetUiMode(UiPaused);
  view_.StopTimer(kTimerTick);
  view_.StopTimer(kTimerMapFollow);
  view_.ShowControl(kPlay, true);
  view_.ShowControl(kPause, false);
}

void CPlaybackController::Pause() {
  PauseGraphs();
  // The last tick may be most of a second old: show the second of the frame that stays.
  if (current_ >= 0 && duration_ >= 0) ShowPosition(ReadPositionMs(), true);
}

void CPlaybackController::CloseBoth() {
  CancelLoad();
  fullScreenPending_.clear();
  fullScreenPendingRear_.clear();
  main_.Stop();
  main_.Close();
  view_.ShowFullScreen(false);
  fullScreen_ = false;
  full_.Stop();
  full_.Close();
  wheel_ = WheelTarget::None;
}

// Returns the display to second 0 but keeps the track, store and duration, so the snapshot and the
// maps show the start of the stopped recording.
void CPlaybackController::StopPlayback() {
  PauseGraphs();
  CloseBoth();
  view_.SetTimeText(PlayTimeText(0, std::max(duration_, 0)));
  const DriveTexts zero = ZeroDriveTexts(miles_);
  view_.ShowCurrentSpeed(zero.currentSpeed, 0);
  view_.MoveSeekThumb(0);
  snapshot_ = SnapshotAt(0);
  seekValue_ = 0;
  if (track_.hasPositions) FollowMaps();
}

// In a list of 5 rows, row 3 leads to row 4, while row 4 fails the test (4 + 1 < 5) and ends the
// list. A selected_ of -1, as SwitchKind leaves it, ends it too.
void CPlaybackController::NextFile() {
  CloseBoth();
  if (selected_ >= 0 && selected_ + 1 < static_cast<int>(indexList_.size())) {
    const int next = selected_ + 1;
    HighlightRow(next);
    SelectRecording(next);
  } else {
    EndOfList();
  }
}

// Row 0 has nothing before it, so it ends the list instead of starting the same recording again.
void CPlaybackController::PreviousFile() {
  CloseBoth();
  if (selected_ >= 1 && !indexList_.empty()) {
    const int previous = selected_ - 1;
    HighlightRow(previous);
    SelectRecording(previous);
  } else {
    EndOfList();
  }
}

// Back to card ready with no row chosen; the playing mark is taken off before selected_ forgets
// which row had it.
void CPlaybackController::EndOfList() {
  SetUiMode(UiCardReady);
  view_.SetListSelection(-1);
  if (selected_ >= 0) view_.SetListItemData(selected_, 0);
  selected_ = -1;
}

std::int64_t CPlaybackController::ReadPositionMs() { return std::max<std::int64_t>(VisiblePlayer().PositionMs(), 0); }

// Depends on the duration, track, timeline, bookmark flags and unit, so a kept snapshot is stale
// once one of these changes and is then rebuilt from its own positionMs.
SecondSnapshot CPlaybackController::SnapshotAt(std::int64_t positionMs) const {
  return MakeSecondSnapshot(positionMs, duration_, track_, timeline_, store_->BookmarkFlags(), miles_);
}

void CPlaybackController::ShowPosition(std::int64_t positionMs, bool followMaps) {
  snapshot_ = SnapshotAt(positionMs);
  view_.ShowSecond(snapshot_);
  // A thumb the user holds stays where it is held.
  if (!dragging_) {
    seekValue_ = snapshot_.thumbPixel;
    view_.MoveSeekThumb(seekValue_);
  }
  if (followMaps) FollowMaps();
}

void CPlaybackController::Tick() {
  IPlaybackEngine& player = VisiblePlayer();
  const std::int64_t positionMs = ReadPositionMs();
  // A stream that ended or broke off short of its stated length ends the file the same way.
  if (positionMs / 1000 >= duration_ || player.AtEnd()) {
    snapshot_.second = static_cast<int>(std::min<std::int64_t>(positionMs / 1000, std::max(duration_, 0)));
    NextFile();
    // The members now belong to the next recording or to none, so the old position must not be
    // shown any more.
    return;
  }
  // A drag can end without SeekCommit; the flag would then keep the thumb from following playback.
  if (dragging_ && !view_.SeekBarHeld()) dragging_ = false;
  ShowPosition(positionMs, false);  // timer 4 moves the maps
}

// Seeks both players, so the hidden one is near the right place when the view is switched; one
// without a graph is passed over.
void CPlaybackController::SeekBoth(int second) {
  // Widened before multiplying, so the milliseconds cannot overflow an int.
  const std::int64_t ms = static_cast<std::int64_t>(second) * 1000;
  if (main_.HasGraphManager()) main_.SeekMs(ms);
  if (full_.HasGraphManager()) full_.SeekMs(ms);
}

// Shows the second asked for instead of reading it back from the player, so the display does not
// depend on how far the seek has got.
void CPlaybackController::Jump(int second) {
  SeekBoth(second);
  seekValue_ = timeline_.PixelOf(second);
  view_.StartTimer(kTimerSliders, kSliderRedrawMs);
  ShowPosition(static_cast<std::int64_t>(second) * 1000, true);
}

// From second 3 this gives max(-2, 0), so it lands on 0.
void CPlaybackController::StepBack() { Jump(std::max(ReadSecond() - 5, 0)); }

// From second 58 of 61 this lands on 61, a position that Tick treats as the end of the file.
void CPlaybackController::StepForward() { Jump(std::min(ReadSecond() + 5, duration_)); }

void CPlaybackController::PreviousBookmark() {
  const auto& flags = store_->BookmarkFlags();
  if (flags.empty()) return;
  const int s = ReadSecond();
  // Starting two seconds back lets a repeated press get past the mark just reached: after a jump
  // to 10, a press at second 11 searches from 9 down. The upper bound keeps k inside the flags,
  // and second 0 is not searched.
  for (int k = std::min(s - 2, static_cast<int>(flags.size()) - 1); k >= 1; --k) {
    if (flags[k] == 1) return Jump(k);
  }
}

void CPlaybackController::NextBookmark() {
  const auto& flags = store_->BookmarkFlags();
  if (flags.empty()) return;
  // The second equal to the duration is left out: with a duration of 61 and 62 flags, the search
  // ends at 60.
  const int last = std::min(duration_, static_cast<int>(flags.size())) - 1;
  // At second 10 the search begins at 12, so a mark at 11 is passed over.
  for (int k = std::max(ReadSecond() + 2, 0); k <= last; ++k) {
    if (flags[k] == 1) return Jump(k);
  }
}

// Like Jump, but playback ends up paused. Pause is not used for that, since it would read the
// position back and could show another second.
void CPlaybackController::SeekToSecond(int second) {
  wheel_ = WheelTarget::None;
  seekValue_ = timeline_.PixelOf(second);
  view_.StartTimer(kTimerSliders, kSliderRedrawMs);
  SeekBoth(second);
  ShowPosition(static_cast<std::int64_t>(second) * 1000, true);
  PauseGraphs();  // the position just sought is the one that stays
}

bool CPlaybackController::SeekRoute(int second) {
  if ((mode_ != UiPlaying && mode_ != UiPaused) || loading_ || second < 0 || second > duration_) return false;
  Jump(second);
  return true;
}

bool CPlaybackController::SetBookmark(int second, bool on) {
  wheel_ = WheelTarget::None;
  const int result = on ? store_->AddBookmark(second) : store_->RemoveBookmark(second);
  if (result != 1) return false;  // a read-only or pulled card, a locked file: nothing changed
  // The snapshot is made from the flags, and the bookmark buttons depend on whether there are
  // flags, so both are refreshed.
  snapshot_ = SnapshotAt(snapshot_.positionMs);
  SetEnabling();
  return true;
}

// ---- Speed, sound, picture ------------------------------------------------------------------

void CPlaybackController::ApplyVolume(int level) {
  main_.SetVolume(level);
  full_.SetVolume(level);
}

void CPlaybackController::ApplySoundLevel() {
  // Sound plays at 1x only, and only while the sound button says on.
  ApplyVolume(soundOn_ && speedIndex_ == kNormalSpeed ? volume_ : 0);
}

// Expects an index inside kSpeedTable and leaves the sound alone; Slower, Faster and NormalSpeed
// set the sound level before calling it.
void CPlaybackController::ChangeSpeed(int index) {
  speedIndex_ = index;
  const float rate = kSpeedTable[index].rate;
  main_.SetRate(rate);
  full_.SetRate(rate);
  view_.SetControlCaption(kSpeed, kSpeedTable[index].caption);
  view_.EnableControl(kSpeed, index != kNormalSpeed);
  view_.EnableControl(kSlower, index > kSlowestSpeed);
  view_.EnableControl(kFaster, index < kFastestSpeed);
}

void CPlaybackController::Slower() {
  wheel_ = WheelTarget::None;
  // SetEnabling enables this button without looking at the speed, so the end of the table is
  // guarded here.
  if (speedIndex_ <= kSlowestSpeed) return;
  // Changed before ApplySoundLevel, which reads it: leaving 1x silences both players before the
  // rate changes.
  speedIndex_ -= 1;
  ApplySoundLevel();
  ChangeSpeed(speedIndex_);
}

void CPlaybackController::Faster() {
  wheel_ = WheelTarget::None;
  if (speedIndex_ >= kFastestSpeed) return;
  speedIndex_ += 1;
  ApplySoundLevel();
  ChangeSpeed(speedIndex_);
}

void CPlaybackController::NormalSpeed() {
  wheel_ = WheelTarget::None;
  speedIndex_ = kNormalSpeed;
  ApplySoundLevel();  // a muted viewer stays muted
  ChangeSpeed(kNormalSpeed);
}

// The volume slider and the wheel also come through here, so changing the volume switches muted
// sound back on. At other speeds the button says on while the level sent stays 0.
void CPlaybackController::SoundOn() {
  soundOn_ = true;
  view_.ShowControl(kSoundOn, true);
  view_.ShowControl(kSoundOff, false);
  ApplySoundLevel();
}

void CPlaybackController::SoundOff() {
  soundOn_ = false;
  ApplySoundLevel();
  view_.ShowControl(kSoundOff, true);
  view_.ShowControl(kSoundOn, false);
}

void CPlaybackController::ApplyBrightness() {
  const int offset = BrightnessOffset();
  for (IPlaybackEngine* player : {&main_, &full_}) {
    player->SetBrightness(1, offset);
    if (player->VideoStreamCount() >= 2) player->SetBrightness(2, offset);
  }
}

// Ignored in full screen, and for camera 2 when the recording has no second picture; the setting
// then stays unchanged.
void CPlaybackController::ToggleMirror(int camera) {
  if (fullScreen_) return;
  if (camera == 1) {
    mirror1_ = !mirror1_;
    view_.SetControlCaption(kCamera1, CameraCaption(1));
  } else if (camera == 2) {
    if (main_.VideoStreamCount() < 2) return;
    mirror2_ = !mirror2_;
    view_.SetRearCameraCaption(CameraCaption(2));
  } else {
    return;
  }
  const bool on = camera == 1 ? mirror1_ : mirror2_;
  main_.SetMirror(camera, on);
  // If the full-screen player has not opened yet, it takes the stored mirror setting when it does.
  full_.SetMirror(camera, on);
}

void CPlaybackController::ToggleFullScreen() {
  wheel_ = WheelTarget::None;
  OpenFullScreenPlayer();  // the first time for this recording
  const bool wasFull = fullScreen_;
  IPlaybackEngine& from = wasFull ? full_ : main_;
  IPlaybackEngine& to = wasFull ? main_ : full_;
  const std::int64_t position = from.PositionMs();
  if (to.HasGraphManager()) to.SeekMs(position);
  if (wasFull) {
    view_.ShowMainVideo(true);
    if (main_.VideoStreamCount() >= 2) view_.ShowRearWindow(true);
    view_.ShowFullScreen(false);
  } else {
    view_.ShowMainVideo(false);
    view_.ShowRearWindow(false);
    view_.ShowFullScreen(true);
  }
  fullScreen_ = !wasFull;
  Play();
}

void CPlaybackController::ToggleUnit() {
  miles_ = !miles_;
  if (current_ < 0) {
    view_.ShowDriveTexts(ZeroDriveTexts(miles_));
    return;
  }
  // The snapshot depends on the unit, so it is rebuilt for the same position before the texts are
  // shown.
  snapshot_ = SnapshotAt(snapshot_.positionMs);
  view_.ShowDriveTexts(DriveTextsAt(track_, snapshot_.second, miles_));
}

bool CPlaybackController::KindListed(int kind) const {
  return kind >= 0 && kind < static_cast<int>(std::size(kindListed_)) && kindListed_[kind];
}

// Returns true when the set of listed kinds has changed. The button on show tells the present
// state, so clicking a kind's hidden button lists it and clicking its shown button takes it off.
bool CPlaybackController::SwitchKind(int clickedId) {
  for (std::size_t k = 0; k < std::size(kKindButtons); ++k) {
    const KindButtons& kind = kKindButtons[k];
    if (clickedId != kind.shown && clickedId != kind.hidden) continue;
    const bool listed = clickedId == kind.hidden;
    // At least one kind stays listed.
    if (!listed && std::count(std::begin(kindListed_), std::end(kindListed_), true) <= 1) return false;
    kindListed_[k] = listed;
    selected_ = -1;  // the playing recording goes on, but its end returns to card ready
    view_.ShowControl(kind.shown, listed);
    view_.ShowControl(kind.hidden, !listed);
    return true;
  }
  return false;
}

// The visible button names the order in force and a click asks for the opposite: clicking
// descending makes the list ascending.
bool CPlaybackController::SwitchOrder(int clickedId) {
  if (clickedId != kOrderAscending && clickedId != kOrderDescending) return false;
  ascending_ = clickedId == kOrderDescending;
  view_.ShowControl(kOrderAscending, ascending_);
  view_.ShowControl(kOrderDescending, !ascending_);
  return true;
}

void CPlaybackController::FollowMaps() {
  // A second without a fix leaves the marker where it is, but the driven part of the route
  // still follows the second (back, after a seek into a gap).
  if (track_.hasPositions) view_.MoveMaps(snapshot_);
}

// ---- Timers --------------------------------------------------------------------------------

void CPlaybackController::OnTimer(int id) {
  if (opening_) return;
  switch (id) {
    case kTimerSliders:
      view_.StopTimer(kTimerSliders);
      view_.RedrawSliders(seekValue_, volume_, brightness_);
      break;
    case kTimerTick:
      Tick();
      break;
    case kTimerRearWindow:
      view_.StopTimer(kTimerRearWindow);
      if (!fullScreen_ && current_ >= 0) view_.ShowRearWindow(true);
      break;
    case kTimerMapFollow:
      if (snapshot_.second <= duration_) FollowMaps();
      break;
    default:
      break;
  }
}

// ---- Sliders, wheel, keys ------------------------------------------------------------------

std::string CPlaybackController::OnVolumeSlider(int value) {
  volume_ = std::clamp(value, 0, 100);
  // From now on the wheel changes the volume, until the other slider is used or an action resets
  // wheel_.
  wheel_ = WheelTarget::Volume;
  view_.RedrawSliders(seekValue_, volume_, brightness_);
  SoundOn();
  return std::to_string(volume_);
}

std::string CPlaybackController::OnBrightnessSlider(int value) {
  brightness_ = std::clamp(value, 0, 100);
  wheel_ = WheelTarget::Brightness;
  view_.RedrawSliders(seekValue_, volume_, brightness_);
  ApplyBrightness();
  // The text is the offset sent to the players, not the slider's own 0 to 100 value.
  return std::to_string(BrightnessOffset());
}

std::string CPlaybackController::SeekHover(int x) {
  const int hover = timeline_.Empty() ? 0 : timeline_.HoverSecond(x);
  // Shows one second less than the timeline's hover second, but not below 0: a 10 is shown as 9.
  return MinutesSeconds(hover > 0 ? hover - 1 : 0);
}

// Starts a drag without moving the players, which wait for SeekCommit. While dragging_ is set,
// ticks leave the thumb alone. It is refused with no recording open or while the timeline is
// empty, as it is during a load.
bool CPlaybackController::SeekPress(int x, std::string& tip) {
  if (duration_ < 0 || timeline_.Empty()) return false;
  dragging_ = true;
  dragSecond_ = timeline_.DragSecond(x);
  seekValue_ = timeline_.PixelOf(dragSecond_);
  view_.StartTimer(kTimerSliders, kSliderRedrawMs);
  tip = MinutesSeconds(dragSecond_);
  return true;
}

bool CPlaybackController::SeekMove(int sliderValue, std::string& tip) {
  if (duration_ < 0 || timeline_.Empty()) return false;
  dragSecond_ = timeline_.DragSecond(sliderValue);
  // The thumb follows the raw slider value, while dragSecond_ keeps the second that SeekCommit
  // will use.
  view_.MoveSeekThumb(sliderValue);
  tip = MinutesSeconds(dragSecond_);
  return true;
}

void CPlaybackController::SeekCommit() {
  // Cleared first, so that ShowPosition below may move the thumb again.
  dragging_ = false;
  if (duration_ < 0) {
    seekValue_ = 0;
  } else {
    dragSecond_ = std::min(dragSecond_, duration_);
    seekValue_ = timeline_.PixelOf(dragSecond_);
  }
  view_.StartTimer(kTimerSliders, kSliderRedrawMs);
  // With the main player neither running nor paused, the display still moves to the chosen second
  // but no seek is sent.
  if (GraphActive()) SeekBoth(dragSecond_);
  if (duration_ >= 0) ShowPosition(static_cast<std::int64_t>(dragSecond_) * 1000, true);
}

bool CPlaybackController::OnWheel(int delta) {
  if (wheel_ == WheelTarget::None) return false;
  // A reference, so the step below changes the stored level itself; 100 and 0 are the stops.
  int& level = wheel_ == WheelTarget::Volume ? volume_ : brightness_;
  level = delta == 120 ? std::min(level + 1, 100) : std::max(level - 1, 0);
  view_.RedrawSliders(seekValue_, volume_, brightness_);
  if (wheel_ == WheelTarget::Volume)
    SoundOn();
  else
    ApplyBrightness();
  return true;
}

// Returns true for each key it knows, even when no recording is open and the key has no effect.
bool CPlaybackController::OnKey(PlaybackKey key) {
  wheel_ = WheelTarget::None;
  switch (key) {
    case PlaybackKey::Space:
      if (GraphActive()) Playing() ? Pause() : Play();
      return true;
    case PlaybackKey::Enter:
      if (GraphActive()) {
        if (!fullScreen_)
          ToggleFullScreen();
        else if (full_.VideoStreamCount() >= 2)
          view_.SwitchFullScreenCamera();
      }
      return true;
    case PlaybackKey::Escape:
      if (GraphActive() && fullScreen_) ToggleFullScreen();
      return true;
    case PlaybackKey::Digit1:
      ToggleMirror(1);
      return true;
    case PlaybackKey::Digit2:
      ToggleMirror(2);
      return true;
    case PlaybackKey::Other:
      break;
  }
  return false;
}

// Pauses a running recording for a dialog. The returned state has to go to EndModal, which then
// resumes only what was running and leaves a paused recording paused.
int CPlaybackController::BeginModal() {
  const int state = main_.State();
  if (state == IPlaybackEngine::kRunning) Pause();
  return state;
}

void CPlaybackController::EndModal(int savedState) {
  if (savedState == IPlaybackEngine::kRunning) Play();
}

}  // namespace vizo
