#pragma once
// A player that keeps time by hand and a view that records what it was asked to show, so the
// controller's rules can be driven without a screen or a media framework.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "drivedata/MemoryRecordSource.h"
#include "playback/PlaybackView.h"
#include "player/PlaybackEngine.h"

namespace vizo::test {

class FakeEngine : public IPlaybackEngine {
 public:
  bool openSucceeds = true;
  int streams = 2;
  std::int64_t durationMs = 90'000;
  std::int64_t positionMs = 0;
  int state = kNoGraph;
  bool atEnd = false;
  float rate = 1.0f;
  int volume = 100;
  std::map<int, int> brightness;
  std::map<int, bool> mirror;
  std::string openedPath;
  std::string openedRear;  // the rear file of a recording of two files
  int opens = 0;
  std::vector<MemoryRecord> records;  // the open recording's text records
  // What the window lets through while a real player waits for its first frames (timers,
  // results of work done beside it): run inside every Open.
  std::function<void()> duringOpen;

  bool Open(const std::string& path) override {
    ++opens;
    if (duringOpen) duringOpen();
    if (!openSucceeds) {
      state = kNoGraph;
      return false;
    }
    openedPath = path;
    state = streams > 0 ? kStopped : kUnbuilt;
    positionMs = 0;
    atEnd = false;
    return true;
  }
  bool OpenWithRear(const std::string& path, const std::string& rearPath) override {
    const bool opened = Open(path);
    openedRear = opened ? rearPath : std::string();
    return opened;
  }
  bool Close() override {
    state = kNoGraph;
    openedPath.clear();
    openedRear.clear();
    return true;
  }
  bool Play() override { return Set(kRunning); }
  bool Pause() override { return Set(kPaused); }
  bool Stop() override { return Set(kStopped); }
  bool SeekMs(std::int64_t ms) override {
    if (state == kNoGraph) return false;
    positionMs = ms;
    return true;
  }
  bool SetRate(float r) override {
    if (state == kNoGraph) return false;
    rate = r;
    return true;
  }
  std::int64_t DurationMs() override { return state == kNoGraph ? 0 : durationMs; }
  std::int64_t PositionMs() override { return state == kNoGraph ? 0 : positionMs; }
  int State() const override { return state; }
  bool HasGraphManager() const override { return state != kNoGraph && state != kUnbuilt; }
  bool AtEnd() const override { return state != kNoGraph && atEnd; }
  int VideoStreamCount() override { return state == kNoGraph ? 0 : streams; }
  void SetBrightness(int channel, int offset) override {
    if (state != kNoGraph) brightness[channel] = offset;
  }
  void SetMirror(int channel, bool on) override {
    if (state != kNoGraph) mirror[channel] = on;
  }
  void SetVolume(int level) override { volume = level; }
  void SetSourceFlag(bool) override {}
  IStreamParseControl* RecordSource() override { return nullptr; }
  std::unique_ptr<IStreamParseControl> OpenRecordSource() override {
    if (state == kNoGraph) return nullptr;
    return std::make_unique<CMemoryRecordSource>(records);
  }

 private:
  bool Set(int s) {
    if (state == kNoGraph || state == kUnbuilt) return false;
    state = s;
    return true;
  }
};

class FakeView : public IPlaybackView {
 public:
  std::set<int> hidden;
  std::set<int> disabled;
  std::map<int, std::string> captions;
  std::string timeText, titleText, memoText, currentSpeed, rearCaption;
  DriveTexts drive;
  int gauge = 0;
  int thumb = 0;
  int redrawnSeek = -1;
  std::map<int, int> timers;  // id -> period of the running timers
  bool mainVideo = false, rearWindow = false, fullScreen = false, listPanel = false, listEnabled = true;
  bool graphStrip = false, mapShown = false, seekBarHeld = false, cardPresent = true;
  int cameraSwitches = 0;
  std::map<int, int> itemData;
  int listSelection = -1;
  bool emptyList = false;
  std::vector<int> messages;
  std::vector<PositionRow> mapMoves;
  SecondSnapshot shown;  // the latest snapshot shown
  int shownCount = 0;
  std::vector<SecondSnapshot> mapSeconds;        // every snapshot the maps were moved to
  std::vector<std::vector<PositionRow>> routes;  // the positions of every route handed to the maps
  // Work for the background: run at once, or kept (in order) for the test to finish.
  bool deferBackground = false;
  std::vector<std::pair<std::function<void()>, std::function<void()>>> background;

  // Runs the kept work and its completion, the oldest first.
  void FinishBackground() {
    // The list is moved out before anything runs. A completion may queue further work, which then
    // lands in the emptied list and waits for the next call instead of disturbing this loop.
    auto jobs = std::move(background);
    background.clear();
    for (auto& [work, done] : jobs) {
      work();
      done();
    }
  }

  bool Visible(int id) const { return !hidden.count(id); }
  bool Enabled(int id) const { return !disabled.count(id); }

  void ShowControl(int id, bool show) override { show ? (void)hidden.erase(id) : (void)hidden.insert(id); }
  void EnableControl(int id, bool enable) override { enable ? (void)disabled.erase(id) : (void)disabled.insert(id); }
  void SetControlCaption(int id, const std::string& caption) override { captions[id] = caption; }
  void SetTimeText(const std::string& text) override { timeText = text; }
  void SetTitleText(const std::string& text) override { titleText = text; }
  void SetMemoText(const std::string& text) override { memoText = text; }
  void ShowDriveTexts(const DriveTexts& texts) override {
    drive = texts;
    currentSpeed = texts.currentSpeed;
    gauge = texts.gaugeIndex;
  }
  void ShowCurrentSpeed(const std::string& text, int gaugeIndex) override {
    currentSpeed = text;
    gauge = gaugeIndex;
  }
  void ShowSecond(const SecondSnapshot& snapshot) override {
    shown = snapshot;
    ++shownCount;
    timeText = snapshot.timeText;
    currentSpeed = snapshot.speedText;
    gauge = snapshot.gaugeIndex;
  }
  void MoveSeekThumb(int pixel) override { thumb = pixel; }
  void RedrawSliders(int seekValue, int, int) override {
    redrawnSeek = seekValue;
    thumb = seekValue;
  }
  bool SeekBarHeld() const override { return seekBarHeld; }
  void RunInBackground(std::function<void()> work, std::function<void()> done) override {
    if (deferBackground) {
      background.emplace_back(std::move(work), std::move(done));
      return;
    }
    work();
    done();
  }
  void StartTimer(int id, int ms) override { timers[id] = ms; }
  void StopTimer(int id) override { timers.erase(id); }
  void ShowMainVideo(bool show) override { mainVideo = show; }
  void ShowRearWindow(bool show) override { rearWindow = show; }
  void ShowFullScreen(bool show) override { fullScreen = show; }
  void SwitchFullScreenCamera() override { ++cameraSwitches; }
  void SetRearCameraCaption(const std::string& caption) override { rearCaption = caption; }
  void ShowListPanel(bool show) override { listPanel = show; }
  void EnableListPanel(bool enable) override { listEnabled = enable; }
  void SetListItemData(int row, int data) override { itemData[row] = data; }
  void SetListSelection(int row) override { listSelection = row; }
  void ShowEmptyList() override { emptyList = true; }
  void ShowGraphStrip(bool show) override { graphStrip = show; }
  void SetupGraphStrip(const SensorTrack&, const std::vector<int>&, const std::vector<unsigned char>&) override {}
  void ShowCurrentMap() override { mapShown = true; }
  void HideMaps() override { mapShown = false; }
  void MoveMaps(const SecondSnapshot& snapshot) override {
    mapMoves.push_back(snapshot.sample.position);
    mapSeconds.push_back(snapshot);
  }
  void ShowRoute(const SensorTrack& track) override { routes.push_back(track.positions); }
  void ShowMessage(int row) override { messages.push_back(row); }
  void SetWaitCursor(bool) override {}
  bool CardFolderPresent() const override { return cardPresent; }
};

}  // namespace vizo::test
