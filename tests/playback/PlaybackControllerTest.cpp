#include "playback/PlaybackController.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "FakePlayback.h"
#include "drivedata/TripTexts.h"
#include "skin/MainLayout.h"
#include "support/TempDir.h"

namespace vizo {
namespace {

using namespace mainwnd;
using test::FakeEngine;
using test::FakeView;

// A drive of `seconds` seconds whose second s runs at firstKmh + s km/h, 37.5 + s / 1000
// degrees north: one "$GPRMC" sentence (with its checksum) 100 ms into every second.
std::vector<test::MemoryRecord> Drive(int seconds, int firstKmh) {
  std::vector<test::MemoryRecord> records;
  for (int s = 0; s < seconds; ++s) {
    char body[128];
    const double minutes = 30.0 + s * 0.06;  // 37 degrees 30' + s thousandths of a degree
    std::snprintf(body, sizeof body, "GPRMC,1200%02d,A,37%07.4f,N,12700.0000,E,%.4f,90.0,010524,,,A", s % 60, minutes,
                  (firstKmh + s) / 1.852 + 1e-4);
    unsigned char sum = 0;
    for (const char* c = body; *c; ++c) sum ^= static_cast<unsigned char>(*c);
    char sentence[160];
    std::snprintf(sentence, sizeof sentence, "$%s*%02X", body, sum);
    records.push_back({sentence, static_cast<std::uint32_t>(s * 1000 + 100)});
  }
  return records;
}

// A card of `count` recordings in DCIM/, each a file on disk, with the controller in card
// ready and the list in table order.
class ControllerTest : public testing::Test {
 protected:
  void LoadCard(int count) {
    std::vector<RecEntry> table;
    std::vector<int> index;
    for (int i = 0; i < count; ++i) {
      RecEntry entry;
      entry.folderPrefix = "DCIM/";
      entry.baseName = "20240501_1200" + std::to_string(10 + i) + "_NF";
      entry.extension = "mp4";
      entry.recId = 240501120010.0 + i;
      card_.WriteFile(entry.folderPrefix + entry.baseName + ".mp4", "x");
      table.push_back(entry);
      index.push_back(i);
    }
    controller_.SetCardFolder(card_.card());
    controller_.SetRecordingTable(table);
    controller_.SetUiMode(UiNoCard);
    controller_.SetIndexList(index, -1);
    controller_.SetUiMode(UiCardReady);
  }
  // Lets the main player run to a second and ticks once.
  void TickAt(int second, FakeEngine* player = nullptr) {
    (player ? *player : main_).positionMs = second * 1000LL + 300;
    controller_.OnTimer(kTimerTick);
  }
  void Open(int row, int seconds = 90) {
    main_.durationMs = full_.durationMs = seconds * 1000LL;
    controller_.SelectRecording(row);
  }
  // The full-screen player opens the recording only when full screen is first shown: there
  // and back once, so it follows the window's player from then on.
  void ShowFullScreenOnce() {
    controller_.ToggleFullScreen();
    controller_.ToggleFullScreen();
  }

  test::TempDir card_;
  FakeEngine main_, full_;
  FakeView view_;
  UiText texts_{1};
  CPlaybackController controller_{main_, full_, view_, texts_, false};
};

TEST_F(ControllerTest, OpeningARecordingPlaysItInTheMainPlayerOnly) {
  LoadCard(3);
  Open(1);
  EXPECT_EQ(controller_.Mode(), UiPlaying);
  EXPECT_EQ(controller_.CurrentEntry(), 1);
  EXPECT_EQ(main_.State(), IPlaybackEngine::kRunning);
  EXPECT_EQ(full_.State(), IPlaybackEngine::kNoGraph);  // not opened until full screen is asked for
  EXPECT_EQ(full_.opens, 0);
  EXPECT_EQ(view_.timeText, "00:00 / 01:30");
  EXPECT_EQ(view_.titleText, "20240501_120011_NF.mp4");
  EXPECT_EQ(view_.itemData[1], 1);
  EXPECT_TRUE(view_.mainVideo);
  EXPECT_TRUE(view_.timers.count(kTimerRearWindow));  // two cameras: the rear window follows
  EXPECT_TRUE(view_.timers.count(kTimerTick));
  EXPECT_TRUE(view_.Visible(kPause));
  EXPECT_FALSE(view_.Visible(kPlay));
  EXPECT_EQ(main_.brightness[1], 0);  // level 50
  EXPECT_TRUE(view_.listEnabled);
}

// However full screen is asked for, the full-screen player opens the recording then, once, and
// takes over the speed, mirrors, brightness and position of the moment; a recording never
// shown full screen never opens it.
class FullScreenOpenTest : public ControllerTest, public testing::WithParamInterface<const char*> {
 protected:
  // Fires each timer the controller keeps running once.
  void RunEveryTimer() {
    const std::map<int, int> running = view_.timers;
    for (const auto& [id, period] : running) controller_.OnTimer(id);
  }
  void AskForFullScreen() {
    if (std::string(GetParam()) == "EnterKey")
      controller_.OnKey(PlaybackKey::Enter);
    else
      controller_.ToggleFullScreen();  // the button and a double click on the video
  }
};

TEST_P(FullScreenOpenTest, FullScreenPlayerOpensOnlyWhenFullScreenIsAskedFor) {
  LoadCard(3);
  Open(0);
  controller_.Faster();
  controller_.ToggleMirror(1);
  controller_.ToggleMirror(2);
  controller_.OnBrightnessSlider(60);
  TickAt(20);
  controller_.StepForward();
  RunEveryTimer();  // as the window's event loop would, the first frame long on screen
  controller_.Pause();
  main_.positionMs = 33'400;
  EXPECT_EQ(full_.opens, 0);  // seeks, speed, picture changes, ticks and timers do not open it
  EXPECT_EQ(full_.State(), IPlaybackEngine::kNoGraph);

  AskForFullScreen();
  ASSERT_TRUE(view_.fullScreen);
  EXPECT_EQ(full_.opens, 1);
  EXPECT_EQ(full_.openedPath, main_.openedPath);
  EXPECT_EQ(full_.rate, 2.0f);
  EXPECT_TRUE(full_.mirror[1]);
  EXPECT_TRUE(full_.mirror[2]);
  EXPECT_EQ(full_.brightness[1], 30);
  EXPECT_EQ(full_.brightness[2], 30);
  EXPECT_EQ(full_.positionMs, 33'400);
  EXPECT_EQ(full_.State(), IPlaybackEngine::kRunning);  // the hand-over plays, as before
  EXPECT_EQ(main_.State(), IPlaybackEngine::kPaused);

  controller_.OnKey(PlaybackKey::Escape);
  AskForFullScreen();
  controller_.OnKey(PlaybackKey::Escape);
  EXPECT_EQ(full_.opens, 1);  // opened once per recording

  // The next recordings play windowed to their end: the full-screen player stays closed.
  controller_.NextFile();
  ASSERT_EQ(controller_.CurrentEntry(), 1);
  EXPECT_EQ(full_.State(), IPlaybackEngine::kNoGraph);
  TickAt(91);
  ASSERT_EQ(controller_.CurrentEntry(), 2);
  controller_.StopPlayback();
  EXPECT_EQ(full_.opens, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, FullScreenOpenTest, testing::Values("EnterKey", "ButtonOrDoubleClick"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(ControllerTest, ARecordingOfTwoFilesOpensBothInBothPlayers) {
  LoadCard(2);
  std::vector<RecEntry> table = controller_.RecordingTable();
  table[1].family = CameraFamily::Novatek;
  table[1].rearFile = "DCIM/2024_0501_120011_0002R.MP4";
  table[1].start = 1714564811;  // 2024-05-01 12:00:11
  controller_.SetRecordingTable(table);
  controller_.SetTimeOffset(-3600);
  Open(1);
  EXPECT_EQ(main_.openedPath, card_.card() + "DCIM/20240501_120011_NF.mp4");
  EXPECT_EQ(main_.openedRear, card_.card() + "DCIM/2024_0501_120011_0002R.MP4");
  ShowFullScreenOnce();  // the full-screen player opens the same pair
  EXPECT_EQ(full_.openedRear, main_.openedRear);
  EXPECT_EQ(view_.titleText, "20240501_120011_NF.mp4 (2024-05-01 11:00:11)");
  // A recording of one file opens without a rear file.
  controller_.SetTimeOffset(0);
  Open(0);
  EXPECT_EQ(main_.openedRear, "");
  EXPECT_EQ(view_.titleText, "20240501_120010_NF.mp4");
}

// A new offset re-titles the open recording at once; without one open the title stays empty.
TEST_F(ControllerTest, ANewTimeOffsetRetitlesTheOpenRecording) {
  LoadCard(2);
  std::vector<RecEntry> table = controller_.RecordingTable();
  table[1].start = 1714564811;  // 2024-05-01 12:00:11
  controller_.SetRecordingTable(table);
  controller_.SetTimeOffset(5400);
  EXPECT_EQ(view_.titleText, "");
  Open(1);
  EXPECT_EQ(view_.titleText, "20240501_120011_NF.mp4 (2024-05-01 13:30:11)");
  controller_.SetTimeOffset(-60);
  EXPECT_EQ(view_.titleText, "20240501_120011_NF.mp4 (2024-05-01 11:59:11)");
  controller_.SetTimeOffset(0);
  EXPECT_EQ(view_.titleText, "20240501_120011_NF.mp4");
  controller_.StopPlayback();  // the stopped recording keeps its title
  controller_.SetTimeOffset(60);
  EXPECT_EQ(view_.titleText, "20240501_120011_NF.mp4 (2024-05-01 12:01:11)");
  controller_.SetUiMode(UiCardReady);
  controller_.SetTimeOffset(120);
  EXPECT_EQ(view_.titleText, "");
}

TEST_F(ControllerTest, OneCameraNeverShowsTheRearWindow) {
  LoadCard(1);
  main_.streams = full_.streams = 1;
  Open(0);
  EXPECT_FALSE(view_.timers.count(kTimerRearWindow));
}

// A 90-second recording ends when the tick reads second 90; the next row opens; after the
// last one the controller is back in card ready with nothing selected.
TEST_F(ControllerTest, EndOfFileRunsThroughTheListAndReturnsToCardReady) {
  LoadCard(2);
  Open(0);
  TickAt(89);
  EXPECT_EQ(controller_.CurrentEntry(), 0);
  EXPECT_EQ(view_.timeText, "01:29 / 01:30");
  TickAt(90);
  EXPECT_EQ(controller_.CurrentEntry(), 1);
  EXPECT_EQ(controller_.SelectedPosition(), 1);
  EXPECT_EQ(view_.listSelection, 1);
  EXPECT_EQ(view_.itemData[0], 0);
  EXPECT_EQ(view_.itemData[1], 1);
  TickAt(90);
  EXPECT_EQ(controller_.Mode(), UiCardReady);
  EXPECT_EQ(controller_.SelectedPosition(), -1);
  EXPECT_EQ(view_.listSelection, -1);
  EXPECT_EQ(view_.itemData[1], 0);
  EXPECT_EQ(main_.State(), IPlaybackEngine::kNoGraph);
}

TEST_F(ControllerTest, AStreamThatBreaksOffEndsLikeTheEndOfTheFile) {
  LoadCard(2);
  Open(0);
  main_.atEnd = true;
  TickAt(40);
  EXPECT_EQ(controller_.CurrentEntry(), 1);
}

TEST_F(ControllerTest, TickMovesTheThumbAndShowsTheTime) {
  LoadCard(1);
  Open(0, 360);
  TickAt(50);
  EXPECT_EQ(view_.thumb, 100);
  EXPECT_EQ(controller_.SeekValue(), 100);
  EXPECT_EQ(view_.timeText, "00:50 / 06:00");
  EXPECT_EQ(view_.currentSpeed, "0 km/h");
}

struct StepCase {
  const char* name;
  int at;
  bool forward;
  int expected;
};

class StepTest : public ControllerTest, public testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, StepsFiveSecondsWithinTheRecording) {
  LoadCard(1);
  Open(0);
  ShowFullScreenOnce();
  main_.positionMs = GetParam().at * 1000LL;
  GetParam().forward ? controller_.StepForward() : controller_.StepBack();
  EXPECT_EQ(controller_.CurrentSecond(), GetParam().expected);
  EXPECT_EQ(main_.positionMs, GetParam().expected * 1000LL);
  EXPECT_EQ(full_.positionMs, GetParam().expected * 1000LL);
  EXPECT_EQ(main_.State(), IPlaybackEngine::kRunning);  // the play state stays
}

INSTANTIATE_TEST_SUITE_P(Cases, StepTest,
                         testing::Values(StepCase{"BackFrom3", 3, false, 0}, StepCase{"BackFrom40", 40, false, 35},
                                         StepCase{"ForwardFrom40", 40, true, 45},
                                         StepCase{"ForwardFrom88", 88, true, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, StepToTheEndFinishesTheFileAtTheNextTick) {
  LoadCard(1);
  Open(0);
  main_.positionMs = 88'000;
  controller_.StepForward();
  controller_.OnTimer(kTimerTick);
  EXPECT_EQ(controller_.Mode(), UiCardReady);
}

struct BookmarkCase {
  const char* name;
  std::vector<int> marks;
  int at;
  bool next;
  int expected;  // -1: no jump
};

class BookmarkJumpTest : public ControllerTest, public testing::WithParamInterface<BookmarkCase> {};

TEST_P(BookmarkJumpTest, SkipsTheBookmarkJustPassed) {
  LoadCard(1);
  Open(0);
  for (int mark : GetParam().marks) ASSERT_EQ(controller_.Store().AddBookmark(mark), 1);
  main_.positionMs = GetParam().at * 1000LL;
  controller_.OnTimer(kTimerTick);
  GetParam().next ? controller_.NextBookmark() : controller_.PreviousBookmark();
  EXPECT_EQ(controller_.CurrentSecond(), GetParam().expected < 0 ? GetParam().at : GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BookmarkJumpTest,
                         testing::Values(BookmarkCase{"NextFrom10Skips11", {11, 15}, 10, true, 15},
                                         BookmarkCase{"NextNoneAhead", {5}, 10, true, -1},
                                         BookmarkCase{"PreviousFrom2NeverReachesSecond0Or1", {0, 1}, 2, false, -1},
                                         BookmarkCase{"PreviousFrom20Skips19", {12, 19}, 20, false, 12},
                                         BookmarkCase{"NextReachesTheLastSecond", {89}, 80, true, 89}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, BookmarkButtonsFollowTheFlags) {
  LoadCard(1);
  Open(0);
  EXPECT_TRUE(view_.Enabled(kNextBookmark));  // a store was opened, so the flags exist
  controller_.Pause();
  EXPECT_TRUE(view_.Enabled(kPreviousBookmark));
  controller_.SetUiMode(UiCardReady);
  EXPECT_FALSE(view_.Enabled(kNextBookmark));
}

// Slower from 1x: 1/2x (0.5, muted), 1/4x (0.25), then nothing. Faster: 2x, 4x and no further.
// The player plays the rate its caption names. Back at 1x the sound returns at the volume level.
TEST_F(ControllerTest, SpeedLadder) {
  LoadCard(1);
  Open(0);
  ShowFullScreenOnce();
  struct Step {
    void (CPlaybackController::*press)();
    const char* caption;
    float rate;
    int volume;
  };
  const Step steps[] = {
      {&CPlaybackController::Slower, "1/2x", 0.5f, 0},     {&CPlaybackController::Slower, "1/4x", 0.25f, 0},
      {&CPlaybackController::Slower, "1/4x", 0.25f, 0},    {&CPlaybackController::Faster, "1/2x", 0.5f, 0},
      {&CPlaybackController::Faster, "1x", 1.0f, 50},      {&CPlaybackController::Faster, "2x", 2.0f, 0},
      {&CPlaybackController::Faster, "4x", 4.0f, 0},       {&CPlaybackController::Faster, "4x", 4.0f, 0},
      {&CPlaybackController::NormalSpeed, "1x", 1.0f, 50},
  };
  for (const Step& step : steps) {
    (controller_.*step.press)();
    EXPECT_EQ(view_.captions[kSpeed], step.caption);
    // The caption is the rate: "1/4x" plays at 1 / 4, "2x" at 2.
    const std::string caption = step.caption;
    const bool fraction = caption.rfind("1/", 0) == 0;
    const float named = fraction ? 1.0f / std::stof(caption.substr(2)) : std::stof(caption);
    EXPECT_EQ(main_.rate, named) << step.caption;
    EXPECT_EQ(main_.rate, step.rate) << step.caption;
    EXPECT_EQ(full_.rate, step.rate) << step.caption;
    EXPECT_EQ(main_.volume, step.volume) << step.caption;
    EXPECT_EQ(view_.Enabled(kSpeed), std::string(step.caption) != "1x");
  }
  EXPECT_EQ(main_.State(), IPlaybackEngine::kRunning);
  EXPECT_TRUE(view_.Visible(kSoundOn));
}

// The sound button's choice holds through the speed ladder: back at 1x the sound comes back
// only when the button says on; away from 1x there is never sound, whatever the button says.
TEST_F(ControllerTest, MuteHoldsThroughTheSpeedLadder) {
  LoadCard(1);
  Open(0);
  struct Step {
    std::function<void(CPlaybackController&)> press;
    const char* what;
    int volume;
    bool soundButton;  // the "sound" button shows (not "no sound")
  };
  const Step steps[] = {
      {[](CPlaybackController& c) { c.SoundOff(); }, "mute", 0, false},
      {[](CPlaybackController& c) { c.Faster(); }, "2x", 0, false},
      {[](CPlaybackController& c) { c.Slower(); }, "back to 1x", 0, false},
      {[](CPlaybackController& c) { c.Slower(); }, "1/2x", 0, false},
      {[](CPlaybackController& c) { c.NormalSpeed(); }, "1x button", 0, false},
      {[](CPlaybackController& c) { c.SoundOn(); }, "sound on", 50, true},
      {[](CPlaybackController& c) { c.Faster(); }, "2x again", 0, true},
      {[](CPlaybackController& c) { c.OnVolumeSlider(70); }, "volume at 2x", 0, true},
      {[](CPlaybackController& c) { c.Slower(); }, "1x again", 70, true},
  };
  for (const Step& step : steps) {
    step.press(controller_);
    EXPECT_EQ(main_.volume, step.volume) << step.what;
    EXPECT_EQ(full_.volume, step.volume) << step.what;
    EXPECT_EQ(view_.Visible(kSoundOn), step.soundButton) << step.what;
    EXPECT_EQ(view_.Visible(kSoundOff), !step.soundButton) << step.what;
    EXPECT_EQ(controller_.SoundEnabled(), step.soundButton) << step.what;
  }
  // A recording opened while muted stays silent.
  controller_.SoundOff();
  controller_.NextFile();
  LoadCard(2);
  Open(1);
  EXPECT_EQ(main_.volume, 0);
}

TEST_F(ControllerTest, SoundOffAndOnUseTheViewersOwnVolume) {
  LoadCard(1);
  Open(0);
  controller_.SoundOff();
  EXPECT_EQ(main_.volume, 0);
  EXPECT_TRUE(view_.Visible(kSoundOff));
  EXPECT_FALSE(view_.Visible(kSoundOn));
  controller_.OnVolumeSlider(80);
  EXPECT_EQ(main_.volume, 80);
  EXPECT_EQ(full_.volume, 80);
  EXPECT_TRUE(view_.Visible(kSoundOn));
}

// Dragging the seek bar of a 360-second recording to x 101 selects second 50; the release
// seeks both players and the play state stays.
TEST_F(ControllerTest, SeekBarDragAndCommit) {
  LoadCard(1);
  Open(0, 360);
  ShowFullScreenOnce();
  std::string tip;
  view_.seekBarHeld = true;
  ASSERT_TRUE(controller_.SeekPress(101, tip));
  EXPECT_EQ(tip, "00:50");
  EXPECT_TRUE(controller_.SeekDragging());
  TickAt(10);
  EXPECT_NE(view_.thumb, controller_.Timeline().PixelOf(10));  // the tick leaves a held thumb alone
  ASSERT_TRUE(controller_.SeekMove(240, tip));
  EXPECT_EQ(tip, "02:00");
  controller_.SeekCommit();
  EXPECT_FALSE(controller_.SeekDragging());
  EXPECT_EQ(main_.positionMs, 120'000);
  EXPECT_EQ(full_.positionMs, 120'000);
  EXPECT_EQ(controller_.SeekValue(), 240);
  EXPECT_EQ(view_.timeText, "02:00 / 06:00");
  EXPECT_EQ(main_.State(), IPlaybackEngine::kRunning);
  EXPECT_EQ(controller_.SeekHover(101), "00:50");
  EXPECT_EQ(controller_.SeekHover(0), "00:00");
}

TEST_F(ControllerTest, SeekBarIgnoresPressesWithoutARecording) {
  LoadCard(1);
  std::string tip;
  EXPECT_FALSE(controller_.SeekPress(100, tip));
  EXPECT_FALSE(controller_.SeekDragging());
}

TEST_F(ControllerTest, APressThatMovesNothingEndsTheDragWhenReleased) {
  LoadCard(1);
  Open(0, 360);
  std::string tip;
  controller_.SeekPress(0, tip);
  view_.seekBarHeld = false;  // released without a commit
  TickAt(30);
  EXPECT_FALSE(controller_.SeekDragging());
  EXPECT_EQ(view_.thumb, 60);
}

TEST_F(ControllerTest, WheelChangesTheLastTouchedLevel) {
  LoadCard(1);
  Open(0);
  ShowFullScreenOnce();
  EXPECT_FALSE(controller_.OnWheel(120));  // nothing touched yet
  controller_.OnBrightnessSlider(50);
  EXPECT_TRUE(controller_.OnWheel(120));
  EXPECT_EQ(controller_.Brightness(), 51);
  EXPECT_EQ(main_.brightness[1], 3);
  EXPECT_EQ(main_.brightness[2], 3);
  EXPECT_EQ(full_.brightness[2], 3);
  EXPECT_TRUE(controller_.OnWheel(240));  // anything but +120 lowers
  EXPECT_TRUE(controller_.OnWheel(-120));
  EXPECT_EQ(controller_.Brightness(), 49);
  controller_.OnVolumeSlider(100);
  EXPECT_TRUE(controller_.OnWheel(120));
  EXPECT_EQ(controller_.Volume(), 100);
  controller_.StepBack();  // commands clear the target... steps do not, keys do
  controller_.OnKey(PlaybackKey::Other);
  EXPECT_FALSE(controller_.OnWheel(120));
}

TEST_F(ControllerTest, FullScreenCarriesThePositionBothWays) {
  LoadCard(1);
  Open(0);
  main_.positionMs = 33'400;
  controller_.ToggleFullScreen();
  EXPECT_TRUE(view_.fullScreen);
  EXPECT_FALSE(view_.mainVideo);
  EXPECT_FALSE(view_.rearWindow);
  EXPECT_EQ(full_.positionMs, 33'400);
  EXPECT_EQ(full_.State(), IPlaybackEngine::kRunning);
  EXPECT_EQ(main_.State(), IPlaybackEngine::kPaused);
  EXPECT_FALSE(view_.Enabled(kCapture));  // no capture or print while full screen shows
  // The tick reads the full-screen player now.
  TickAt(40, &full_);
  EXPECT_EQ(controller_.CurrentSecond(), 40);
  full_.positionMs = 47'000;
  controller_.ToggleFullScreen();
  EXPECT_FALSE(view_.fullScreen);
  EXPECT_TRUE(view_.mainVideo);
  EXPECT_TRUE(view_.rearWindow);
  EXPECT_EQ(main_.positionMs, 47'000);
  EXPECT_EQ(main_.State(), IPlaybackEngine::kRunning);
  EXPECT_EQ(full_.State(), IPlaybackEngine::kPaused);
  EXPECT_TRUE(view_.Enabled(kCapture));
}

TEST_F(ControllerTest, Keys) {
  LoadCard(1);
  EXPECT_TRUE(controller_.OnKey(PlaybackKey::Space));  // consumed, but nothing is open
  EXPECT_EQ(controller_.Mode(), UiCardReady);
  EXPECT_FALSE(controller_.OnKey(PlaybackKey::Other));
  Open(0);
  controller_.OnKey(PlaybackKey::Space);
  EXPECT_EQ(controller_.Mode(), UiPaused);
  controller_.OnKey(PlaybackKey::Space);
  EXPECT_EQ(controller_.Mode(), UiPlaying);
  controller_.OnKey(PlaybackKey::Enter);
  EXPECT_TRUE(view_.fullScreen);
  controller_.OnKey(PlaybackKey::Enter);  // full screen: switch the camera
  EXPECT_EQ(view_.cameraSwitches, 1);
  controller_.OnKey(PlaybackKey::Digit1);  // no mirror change while full screen shows
  EXPECT_FALSE(controller_.Mirror(1));
  controller_.OnKey(PlaybackKey::Escape);
  EXPECT_FALSE(view_.fullScreen);
  controller_.OnKey(PlaybackKey::Digit1);
  controller_.OnKey(PlaybackKey::Digit2);
  EXPECT_TRUE(controller_.Mirror(1));
  EXPECT_TRUE(controller_.Mirror(2));
  EXPECT_EQ(view_.captions[kCamera1], "\u25D1\u3000Camera 1");
  EXPECT_EQ(view_.rearCaption, "\u25D1\u3000Camera 2");
  EXPECT_TRUE(main_.mirror[1]);
  EXPECT_TRUE(full_.mirror[2]);
}

TEST_F(ControllerTest, RearMirrorNeedsASecondCamera) {
  LoadCard(1);
  main_.streams = full_.streams = 1;
  Open(0);
  controller_.ToggleMirror(2);
  EXPECT_FALSE(controller_.Mirror(2));
}

// A missing file, a file the player refuses and a file without a picture: row 38, card ready,
// the list usable and the row not left marked as playing.
TEST_F(ControllerTest, FilesThatCannotBeOpened) {
  LoadCard(3);
  std::filesystem::remove(card_.path() / "DCIM" / "20240501_120010_NF.mp4");
  controller_.SelectRecording(0);
  main_.openSucceeds = false;
  controller_.SelectRecording(1);
  main_.openSucceeds = true;
  main_.streams = 0;
  controller_.SelectRecording(2);
  EXPECT_EQ(view_.messages, (std::vector<int>{38, 38, 38}));
  EXPECT_EQ(controller_.Mode(), UiCardReady);
  EXPECT_TRUE(view_.listEnabled);
  EXPECT_EQ(view_.itemData[2], 0);
  EXPECT_EQ(controller_.SelectedPosition(), -1);
  main_.streams = 2;
  controller_.SelectRecording(2);  // a second try of the same row is not ignored
  EXPECT_EQ(controller_.Mode(), UiPlaying);
}

TEST_F(ControllerTest, CardPulledOutEmptiesTheList) {
  LoadCard(2);
  std::filesystem::remove_all(card_.path() / "DCIM");
  view_.cardPresent = false;
  controller_.SelectRecording(1);
  EXPECT_EQ(view_.messages, std::vector<int>{43});
  EXPECT_TRUE(view_.emptyList);
  EXPECT_TRUE(controller_.RecordingTable().empty());
  EXPECT_TRUE(controller_.IndexList().empty());
}

struct ModeCase {
  const char* name;
  UiMode mode;
  bool capture, filters, transport;
};

class ModeTableTest : public ControllerTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(ModeTableTest, EnablesTheControlsOfTheMode) {
  LoadCard(1);
  Open(0);
  controller_.SetUiMode(GetParam().mode);
  const ModeCase& c = GetParam();
  EXPECT_EQ(view_.Enabled(kCapture), c.capture);
  EXPECT_EQ(view_.Enabled(kPrint), c.capture);
  EXPECT_EQ(view_.Enabled(kFullScreen), c.transport);
  for (int id : {kNormalShown, kEventHidden, kOrderAscending, kOrderDescending})
    EXPECT_EQ(view_.Enabled(id), c.filters) << id;
  for (int id : {kSlower, kFaster, kPreviousFile, kStepBack, kPause, kStepForward, kNextFile})
    EXPECT_EQ(view_.Enabled(id), c.transport) << id;
  EXPECT_TRUE(view_.Enabled(kPlay));  // never disabled by a mode
}

INSTANTIATE_TEST_SUITE_P(Cases, ModeTableTest,
                         testing::Values(ModeCase{"NoCard", UiNoCard, false, false, false},
                                         ModeCase{"CardReady", UiCardReady, false, true, false},
                                         ModeCase{"Playing", UiPlaying, true, true, true},
                                         ModeCase{"Paused", UiPaused, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, NoCardResetsTheFaceOfTheWindow) {
  LoadCard(1);
  Open(0);
  controller_.Faster();
  view_.ShowControl(kNormalShown, false);
  view_.ShowControl(kNormalHidden, true);
  controller_.SetUiMode(UiNoCard);
  EXPECT_EQ(controller_.SpeedIndex(), kNormalSpeed);
  EXPECT_EQ(view_.captions[kSpeed], "1x");
  EXPECT_FALSE(view_.Enabled(kSpeed));
  EXPECT_TRUE(view_.Visible(kNormalShown));
  EXPECT_FALSE(view_.Visible(kNormalHidden));
  EXPECT_FALSE(view_.listPanel);
  EXPECT_FALSE(view_.mainVideo);
  EXPECT_EQ(view_.timeText, "");
  EXPECT_EQ(controller_.SelectedPosition(), -1);
}

TEST_F(ControllerTest, SeekToSecondPausesAndTheModalRuleResumes) {
  LoadCard(1);
  Open(0);
  controller_.SeekToSecond(30);
  EXPECT_EQ(controller_.Mode(), UiPaused);
  EXPECT_EQ(main_.positionMs, 30'000);
  EXPECT_EQ(view_.timeText, "00:30 / 01:30");
  controller_.Play();
  const int saved = controller_.BeginModal();
  EXPECT_EQ(controller_.Mode(), UiPaused);
  controller_.EndModal(saved);
  EXPECT_EQ(controller_.Mode(), UiPlaying);
  controller_.Pause();
  controller_.EndModal(controller_.BeginModal());
  EXPECT_EQ(controller_.Mode(), UiPaused);  // it was not running, so it stays paused
}

TEST_F(ControllerTest, StopPlaybackRewindsTheDisplays) {
  LoadCard(1);
  Open(0);
  TickAt(20);
  controller_.StopPlayback();
  EXPECT_EQ(main_.State(), IPlaybackEngine::kNoGraph);
  EXPECT_EQ(full_.State(), IPlaybackEngine::kNoGraph);
  EXPECT_EQ(view_.timeText, "00:00 / 01:30");
  EXPECT_EQ(view_.thumb, 0);
  EXPECT_EQ(controller_.CurrentSecond(), 0);
}

TEST_F(ControllerTest, PreviousFileFromTheFirstRowEndsInCardReady) {
  LoadCard(3);
  Open(2);
  controller_.PreviousFile();
  EXPECT_EQ(controller_.CurrentEntry(), 1);
  controller_.PreviousFile();
  EXPECT_EQ(controller_.CurrentEntry(), 0);
  controller_.PreviousFile();
  EXPECT_EQ(controller_.Mode(), UiCardReady);
}

// Whatever moves the position (a pause, a step, a bookmark jump, the seek bar, the graph strip)
// shows every value of the second of the frame that stays: time, speed, gauge, thumb, the
// maps' position and the snapshot print and capture take.
struct ShownSecondCase {
  const char* name;
  std::function<void(CPlaybackController&, FakeEngine&)> act;
  int second;
};

class ShownSecondTest : public ControllerTest, public testing::WithParamInterface<ShownSecondCase> {};

TEST_P(ShownSecondTest, EveryValueIsOfTheFrameShown) {
  LoadCard(1);
  main_.records = Drive(90, 40);
  Open(0);
  ASSERT_TRUE(controller_.Store().AddBookmark(30));
  ASSERT_TRUE(controller_.Store().AddBookmark(50));
  TickAt(23);  // the last tick: 23.3 s
  view_.mapSeconds.clear();
  main_.positionMs = 24'770;
  controller_.Pause();  // paused a little later, at 24.77 s
  EXPECT_EQ(view_.timeText, "00:24 / 01:30");
  GetParam().act(controller_, main_);
  controller_.OnTimer(kTimerSliders);

  const int s = GetParam().second;
  const SecondSnapshot& snapshot = controller_.Snapshot();
  EXPECT_EQ(snapshot.second, s);
  EXPECT_EQ(snapshot.sample.speed, 40 + s);
  EXPECT_EQ(snapshot.bookmarked, s == 30 || s == 50);
  EXPECT_EQ(view_.timeText, PlayTimeText(s, 90));
  EXPECT_EQ(view_.currentSpeed, CurrentSpeedText(40 + s, false));
  EXPECT_EQ(view_.gauge, GaugeIndex(40 + s, false));
  EXPECT_EQ(view_.shown.second, s);
  EXPECT_EQ(view_.thumb, controller_.Timeline().PixelOf(s));
  ASSERT_FALSE(view_.mapSeconds.empty());
  EXPECT_EQ(view_.mapSeconds.back().second, s);
  EXPECT_NEAR(view_.mapMoves.back().latitude, 37.5 + s / 1000.0, 1e-6);
  EXPECT_EQ(controller_.Mode(), UiPaused);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShownSecondTest,
    testing::Values(ShownSecondCase{"Pause", [](CPlaybackController&, FakeEngine&) {}, 24},
                    ShownSecondCase{"StepBack", [](CPlaybackController& c, FakeEngine&) { c.StepBack(); }, 19},
                    ShownSecondCase{"StepForward", [](CPlaybackController& c, FakeEngine&) { c.StepForward(); }, 29},
                    ShownSecondCase{"NextBookmark", [](CPlaybackController& c, FakeEngine&) { c.NextBookmark(); }, 30},
                    ShownSecondCase{"PreviousBookmark",
                                    [](CPlaybackController& c, FakeEngine& player) {
                                      player.positionMs = 41'500;
                                      c.PreviousBookmark();
                                    },
                                    30},
                    ShownSecondCase{"SeekBar",
                                    [](CPlaybackController& c, FakeEngine&) {
                                      std::string tip;
                                      c.SeekPress(480, tip);  // 8 pixels a second
                                      c.SeekCommit();
                                    },
                                    60},
                    ShownSecondCase{"GraphStrip", [](CPlaybackController& c, FakeEngine&) { c.SeekToSecond(45); }, 45},
                    ShownSecondCase{"PauseAgain",
                                    [](CPlaybackController& c, FakeEngine& player) {
                                      c.Play();
                                      player.positionMs = 70'990;
                                      c.Pause();
                                    },
                                    70}),
    [](const auto& info) { return std::string(info.param.name); });

// The tick shows its second to the window, and the map timer takes the same snapshot.
TEST_F(ControllerTest, TheMapsFollowTheSnapshotOfTheTick) {
  LoadCard(1);
  main_.records = Drive(90, 40);
  Open(0);
  TickAt(12);
  controller_.OnTimer(kTimerMapFollow);
  ASSERT_FALSE(view_.mapSeconds.empty());
  EXPECT_EQ(view_.mapSeconds.back().second, 12);
  EXPECT_EQ(view_.shown.second, 12);
  EXPECT_EQ(view_.currentSpeed, "52 km/h");
  controller_.ToggleUnit();  // the unit changes, the second stays
  EXPECT_EQ(controller_.Snapshot().second, 12);
  EXPECT_EQ(controller_.Snapshot().speedText, CurrentSpeedText(52, true));
}

// The drive with no fix in the seconds from..to (a tunnel).
std::vector<test::MemoryRecord> DriveWithGap(int seconds, int from, int to) {
  std::vector<test::MemoryRecord> records = Drive(seconds, 40);
  records.erase(records.begin() + from, records.begin() + to + 1);
  return records;
}

// The maps get the opened recording's route with its data, and none of another recording while
// it is read.
TEST_F(ControllerTest, TheRouteComesWithTheRecordingsData) {
  LoadCard(1);
  view_.deferBackground = true;
  main_.records = DriveWithGap(90, 20, 24);
  Open(0);
  ASSERT_FALSE(view_.routes.empty());
  EXPECT_TRUE(view_.routes.back().empty());
  view_.FinishBackground();
  ASSERT_EQ(view_.routes.back().size(), 91u);
  EXPECT_NEAR(view_.routes.back()[19].latitude, 37.519, 1e-6);
  EXPECT_EQ(view_.routes.back()[22].latitude, 0.0);
  EXPECT_TRUE(view_.mapShown);
}

// A click on the route goes to its second and plays on (or stays paused) as before; outside the
// open recording, or while its data is read, it does nothing.
TEST_F(ControllerTest, ARouteClickSeeksOnlyWithinTheOpenRecording) {
  LoadCard(2);
  EXPECT_FALSE(controller_.SeekRoute(5));
  main_.records = Drive(90, 40);
  Open(0);
  TickAt(3);
  for (int outside : {-1, 91, 9'999'999}) EXPECT_FALSE(controller_.SeekRoute(outside)) << outside;
  EXPECT_EQ(view_.timeText, PlayTimeText(3, 90));

  ASSERT_TRUE(controller_.SeekRoute(30));
  EXPECT_EQ(main_.positionMs, 30'000);
  EXPECT_EQ(view_.timeText, PlayTimeText(30, 90));
  EXPECT_EQ(view_.mapSeconds.back().second, 30);
  EXPECT_EQ(controller_.Mode(), UiPlaying);
  main_.positionMs = 31'200;
  controller_.Pause();
  ASSERT_TRUE(controller_.SeekRoute(90));
  EXPECT_EQ(view_.timeText, PlayTimeText(90, 90));
  EXPECT_EQ(controller_.Mode(), UiPaused);

  view_.deferBackground = true;
  Open(1);
  EXPECT_FALSE(controller_.SeekRoute(10));
  view_.FinishBackground();
  EXPECT_TRUE(controller_.SeekRoute(10));
  controller_.NextFile();  // the last row: back to card ready
  ASSERT_EQ(controller_.Mode(), UiCardReady);
  EXPECT_FALSE(controller_.SeekRoute(12));
}

// A second without a fix leaves the marker where it was, yet the maps hear of the second, so the
// driven part of the route goes back with a seek into the gap.
TEST_F(ControllerTest, ASeekIntoAGapStillTellsTheMapsItsSecond) {
  LoadCard(1);
  main_.records = DriveWithGap(90, 20, 24);
  Open(0);
  TickAt(40);
  controller_.OnTimer(kTimerMapFollow);
  view_.mapSeconds.clear();
  controller_.SeekToSecond(22);
  ASSERT_FALSE(view_.mapSeconds.empty());
  EXPECT_EQ(view_.mapSeconds.back().second, 22);
  EXPECT_EQ(view_.mapMoves.back().latitude, 0.0);
}

// The state the controller keeps is its own: what the window shows is never read back.
TEST_F(ControllerTest, KindAndOrderButtonsAreTheControllersState) {
  LoadCard(1);
  EXPECT_TRUE(controller_.SwitchKind(kEventShown));
  EXPECT_FALSE(controller_.KindListed(1));
  EXPECT_TRUE(view_.Visible(kEventHidden));
  EXPECT_TRUE(controller_.SwitchKind(kParkingShown));
  EXPECT_FALSE(controller_.SwitchKind(kNormalShown));  // the last listed kind stays
  EXPECT_TRUE(controller_.KindListed(0));
  EXPECT_TRUE(view_.Visible(kNormalShown));
  EXPECT_TRUE(controller_.SwitchKind(kEventHidden));
  EXPECT_TRUE(controller_.KindListed(1));
  EXPECT_TRUE(controller_.SwitchOrder(kOrderAscending));
  EXPECT_FALSE(controller_.AscendingOrder());
  EXPECT_TRUE(view_.Visible(kOrderDescending));
  // Hiding the window's buttons behind the controller's back changes nothing it decides.
  Open(0);
  view_.hidden.insert(kPause);
  controller_.OnKey(PlaybackKey::Space);
  EXPECT_EQ(controller_.Mode(), UiPaused);
  controller_.SetUiMode(UiNoCard);
  EXPECT_TRUE(controller_.KindListed(1) && controller_.KindListed(2) && controller_.AscendingOrder());
}

// The graph strip's bookmark change goes through the controller, which keeps the snapshot's
// flag and the bookmark buttons in step.
TEST_F(ControllerTest, BookmarksAreSetThroughTheController) {
  LoadCard(1);
  Open(0);
  controller_.SeekToSecond(35);
  EXPECT_FALSE(controller_.Snapshot().bookmarked);
  EXPECT_TRUE(controller_.SetBookmark(35, true));
  EXPECT_TRUE(controller_.Snapshot().bookmarked);
  EXPECT_EQ(controller_.Store().BookmarkFlags()[35], 1);
  EXPECT_TRUE(controller_.SetBookmark(35, false));
  EXPECT_FALSE(controller_.Snapshot().bookmarked);
  EXPECT_FALSE(controller_.SetBookmark(900, true));  // beyond the recording: refused
}

// The sensor track and the store are read beside the window; a recording chosen before the
// reading ends drops it, and a recording paused meanwhile shows its values when they come.
TEST_F(ControllerTest, DataIsReadInTheBackground) {
  LoadCard(2);
  view_.deferBackground = true;
  main_.records = Drive(90, 40);
  Open(0);
  EXPECT_TRUE(controller_.Loading());
  EXPECT_EQ(controller_.Mode(), UiPlaying);  // the video plays while the data is read
  EXPECT_FALSE(view_.Enabled(kMemo));
  main_.records = Drive(90, 100);
  Open(1);
  ASSERT_EQ(view_.background.size(), 2u);
  main_.positionMs = 12'400;
  controller_.Pause();
  EXPECT_EQ(view_.currentSpeed, "0 km/h");  // nothing read yet
  view_.FinishBackground();
  EXPECT_FALSE(controller_.Loading());
  EXPECT_EQ(controller_.CurrentEntry(), 1);
  EXPECT_EQ(controller_.Track().SpeedAt(12), 112);  // the later recording's, not the dropped one's
  EXPECT_EQ(view_.currentSpeed, "112 km/h");
  EXPECT_TRUE(view_.Enabled(kMemo));
  EXPECT_FALSE(view_.timers.count(kTimerTick));  // paused: the tick stays off
  // A load that ends after the card was put away is dropped too.
  main_.records = Drive(90, 7);
  Open(0);
  ASSERT_EQ(view_.background.size(), 1u);
  controller_.SetUiMode(UiNoCard);
  view_.FinishBackground();
  EXPECT_FALSE(controller_.Loading());
  EXPECT_FALSE(view_.Enabled(kMemo));
  EXPECT_NE(controller_.Track().SpeedAt(12), 19);
}

// While a player opens a recording, the window goes on running its timers and taking the
// results of work done beside it. None of them may reach the players before the open
// returns: a tick at the end of the file would close the player mid-open and open the next.
TEST_F(ControllerTest, AnOpenHoldsTheTimersAndTheActionsUntilItReturns) {
  LoadCard(3);
  Open(0);
  const auto everyTimerAtTheEnd = [&] {
    EXPECT_TRUE(controller_.Opening());
    main_.positionMs = 90'300;  // what a tick would find at the end of the file
    for (int id : {kTimerSliders, kTimerTick, kTimerRearWindow, kTimerMapFollow}) controller_.OnTimer(id);
  };
  std::vector<std::string> order;
  main_.duringOpen = [&] {
    everyTimerAtTheEnd();
    controller_.AfterOpen([&] {
      EXPECT_FALSE(controller_.Opening());
      order.push_back("after open: " + main_.openedPath.substr(main_.openedPath.rfind('/') + 1));
    });
    order.push_back("opening");
  };
  TickAt(90);  // the end of the first recording opens the second
  EXPECT_EQ(main_.opens, 2);
  EXPECT_EQ(controller_.CurrentEntry(), 1);
  EXPECT_EQ(main_.State(), IPlaybackEngine::kRunning);
  EXPECT_EQ(order, (std::vector<std::string>{"opening", "after open: 20240501_120011_NF.mp4"}));
  EXPECT_FALSE(controller_.Opening());
  main_.duringOpen = nullptr;
  order.clear();
  controller_.AfterOpen([&] { order.push_back("at once"); });  // no open under way
  EXPECT_EQ(order, std::vector<std::string>{"at once"});

  // The full-screen player opens while the window's one plays on, its tick running.
  full_.duringOpen = everyTimerAtTheEnd;
  controller_.ToggleFullScreen();
  EXPECT_EQ(full_.opens, 1);
  EXPECT_EQ(main_.opens, 2);
  EXPECT_EQ(controller_.CurrentEntry(), 1);
  EXPECT_TRUE(controller_.FullScreen());
  EXPECT_EQ(full_.State(), IPlaybackEngine::kRunning);
  full_.positionMs = 5'300;
  controller_.OnTimer(kTimerTick);  // the timers answer again
  EXPECT_EQ(view_.timeText, "00:05 / 01:30");
}

// The data of the playing recording can arrive while the full-screen player opens (it opens
// on the first full-screen request): it is taken once that open has returned.
TEST_F(ControllerTest, DataArrivingDuringTheFullScreenOpenIsTakenAfterIt) {
  LoadCard(2);
  view_.deferBackground = true;
  main_.records = Drive(90, 40);
  Open(0);
  bool loadingDuringOpen = false;
  full_.duringOpen = [&] {
    view_.FinishBackground();
    loadingDuringOpen = controller_.Loading();
  };
  controller_.ToggleFullScreen();
  EXPECT_EQ(full_.opens, 1);
  EXPECT_TRUE(loadingDuringOpen);
  EXPECT_FALSE(controller_.Loading());
  EXPECT_EQ(controller_.Track().SpeedAt(12), 52);
  EXPECT_TRUE(controller_.FullScreen());
  EXPECT_EQ(full_.State(), IPlaybackEngine::kRunning);
}

}  // namespace
}  // namespace vizo
