#include <gtest/gtest.h>

#include <QImage>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "PlayerPolling.h"
#include "RecordingTarget.h"
#include "TestRecordings.h"
#include "player/MediaPlayer.h"
#include "player/RegistryMarker.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace vizo {
namespace {

using test::RecordingTarget;
using test::TestRecordings;
using namespace std::chrono_literals;

// Upper bound handed to WaitUntilSettled after a seek; a test fails if the graph has not settled
// by then.
constexpr int kSettleMs = 5000;

using test::CountRecords;
using test::Eventually;

class MediaPlayerTest : public ::testing::Test {
 protected:
  // The environment variable is set before the player is constructed, so that whatever looks up
  // the config folder from then on finds the temporary one and not the user's own.
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
    player_ = std::make_unique<CMediaPlayer>();
    player_->SetSilent(true);
    player_->AttachWindows(&front_, &rear_);
  }

  // Opens, seeks while stopped and waits for the frame there.
  void OpenAt(const std::string& path, int ms) {
    // A failing ASSERT returns from this helper only, which is also why it has to return void; the
    // calling test carries on with its next line.
    ASSERT_TRUE(player_->Open(path));
    ASSERT_TRUE(player_->SeekMs(ms));
    ASSERT_TRUE(player_->Graph()->WaitUntilSettled(kSettleMs));
  }

  // GetPosition counts in units of 100 ns, so 15,000,000 becomes 1500 ms. The result is 0 if the
  // graph writes no position.
  std::int64_t PositionMs() {
    std::int64_t position = 0;
    player_->Graph()->GetPosition(position);
    return position / 10000;
  }

  // Members are destroyed in reverse order: the player goes first, while the two targets it was
  // given by pointer still exist, and the temporary folder goes last.
  test::TempDir config_;
  NullRenderTarget front_;
  NullRenderTarget rear_;
  std::unique_ptr<CMediaPlayer> player_;
};

TEST_F(MediaPlayerTest, OpensRecordingsAndDecidesTheirBuild) {
  struct Case {
    std::string path;
    int streams;
    CMediaGraph::AudioKind audio;
    std::int64_t durationMs;
    QSize front;
    QSize rear;  // empty: no rear picture
  };
  auto& rec = TestRecordings::Shared();
  const Case cases[] = {
      {rec.TwoCamerasAac(), 2, CMediaGraph::AudioKind::Aac, 3000, {160, 120}, {96, 64}},
      {rec.OneCameraPcm(), 1, CMediaGraph::AudioKind::Pcm, 3000, {160, 120}, {}},
      {rec.OneCameraSilent(), 1, CMediaGraph::AudioKind::None, 2000, {160, 120}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(player_->Open(c.path));
    CMediaGraph* graph = player_->Graph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->State(), CMediaGraph::Stopped);
    EXPECT_EQ(player_->VideoStreamCount(), c.streams);
    EXPECT_EQ(graph->Audio(), c.audio);
    EXPECT_NEAR(player_->DurationMs(), c.durationMs, 100);
    QImage frame;
    // No Play has been called: opening alone must already provide a first frame, with the graph in
    // Stopped.
    ASSERT_TRUE(player_->GetCurrentImage(0, frame));
    EXPECT_EQ(frame.size(), c.front);
    EXPECT_EQ(frame.format(), QImage::Format_RGB32);
    EXPECT_EQ(player_->GetCurrentImage(1, frame), !c.rear.isEmpty());
    if (!c.rear.isEmpty()) {
      EXPECT_EQ(frame.size(), c.rear);
    }
    // Decoders are numbered from 1, images from 0, so decoder 2 and image 1 both belong to the
    // rear camera.
    EXPECT_EQ(player_->Graph()->VideoDecoder(2) != nullptr, c.streams == 2);
  }
}

// Recordings of few frames a second with sound (parking recordings, time-lapse): the sound
// pre-rolls at once, the pictures only after their decoders have taken a few frames, which
// takes seconds of the file. They must open all the same, with both pictures.
TEST_F(MediaPlayerTest, SlowRecordingsWithSoundOpen) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"slow_1fps_aac.mp4", {"-d", "12", "-v", "160x120@1", "96x64@1", "-a", "aac"}},
      {"slow_2fps_aac.mp4", {"-d", "8", "-v", "160x120@2", "96x64@2", "-a", "aac"}},
      {"slow_10fps_aac.mp4", {"-d", "4", "-v", "160x120@10", "96x64@10", "-a", "aac"}},
      {"slow_1fps_pcm.mov", {"-d", "12", "-v", "160x120@1", "96x64@1", "-a", "pcm"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = TestRecordings::Shared().Make(c.name, c.args);
    ASSERT_TRUE(player_->Open(path)) << player_->OpenError();
    EXPECT_EQ(player_->VideoStreamCount(), 2);
    QImage frame;
    EXPECT_TRUE(player_->GetCurrentImage(0, frame));
    EXPECT_TRUE(player_->GetCurrentImage(1, frame));
  }
}

// A very large picture takes a while to show its first frame: the pre-roll wait runs again
// and again meanwhile (the window paints there), and a Close or another Open from inside it
// is refused instead of pulling the graph away under the open.
TEST_F(MediaPlayerTest, PrerollWaitRunsWhileABigPictureOpens) {
  const std::string big = TestRecordings::Shared().Make("big_8k.mp4", {"-d", "2", "-v", "8192x4320@1", "-a", "none"});
  const std::string small = TestRecordings::Shared().OneCameraSilent();
  int waits = 0;
  bool refused = true;
  player_->SetPrerollWait([&] {
    ++waits;
    EXPECT_TRUE(player_->Opening());
    refused = refused && !player_->Close() && !player_->Open(small);
  });
  ASSERT_TRUE(player_->Open(big)) << player_->OpenError();
  EXPECT_GT(waits, 0);
  EXPECT_TRUE(refused);
  EXPECT_FALSE(player_->Opening());
  EXPECT_EQ(player_->Graph()->FilePath(), big);
  EXPECT_EQ(player_->State(), CMediaGraph::Stopped);
  QImage frame;
  EXPECT_TRUE(player_->GetCurrentImage(0, frame));
  EXPECT_EQ(frame.width(), 8192);
  // Once open, the player closes and opens as before.
  EXPECT_TRUE(player_->Close());
  EXPECT_TRUE(player_->Open(small));
}

// Two outcomes are told apart. A file that cannot be read makes Open return false and leaves no
// graph; a readable file with no camera or with three makes Open return true, but its graph stays
// Unbuilt and refuses to play.
TEST_F(MediaPlayerTest, BadFilesFailToOpenOrStayUnbuilt) {
  auto& rec = TestRecordings::Shared();
  const std::string bytes = test::ReadBytes(rec.TwoCamerasAac());
  for (const std::string& path :
       {(rec.Folder() / "missing.mp4").string(), rec.WriteFile("empty.mp4", ""),
        rec.WriteFile("garbage.mp4", std::string(20000, 'Z')),
        rec.WriteFile("truncated.mp4", bytes.substr(0, bytes.size() / 2)), rec.Folder().string(), std::string()}) {
    SCOPED_TRACE(path);
    // The same player is used for all the paths, so from the second one on this also shows that a
    // failed open does not upset the next.
    EXPECT_FALSE(player_->Open(path));
    EXPECT_EQ(player_->Graph(), nullptr);
    EXPECT_EQ(player_->State(), -1);
    EXPECT_EQ(player_->DurationMs(), 0);
    EXPECT_FALSE(player_->SeekMs(100));
    EXPECT_FALSE(player_->SetRate(1.5f));
  }

  struct Unbuilt {
    std::string path;
    int streams;
  };
  for (const auto& c : {Unbuilt{rec.AudioOnly(), 0}, Unbuilt{rec.ThreeCameras(), 3}}) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(player_->Open(c.path));
    CMediaGraph* graph = player_->Graph();
    EXPECT_EQ(graph->State(), CMediaGraph::Unbuilt);
    EXPECT_EQ(player_->VideoStreamCount(), c.streams);
    EXPECT_NE(graph->Play(), S_OK);
    EXPECT_EQ(graph->State(), CMediaGraph::Unbuilt);
    QImage frame;
    EXPECT_FALSE(player_->GetCurrentImage(0, frame));
  }
}

// Collects what the player writes to the log, from any thread.
class LogCapture {
 public:
  // Installing a handler returns the one before it, which the destructor puts back. Messages are
  // not passed on to it while the capture lives.
  LogCapture() { previous_ = qInstallMessageHandler(&LogCapture::Handle); }
  ~LogCapture() { qInstallMessageHandler(previous_); }
  static std::string Text() {
    std::lock_guard lock(mutex_);
    return text_;
  }

 private:
  // Qt takes a plain function pointer with no user data, so the handler and the text it fills are
  // static. The mutex is needed because streaming threads may log while a test reads.
  static void Handle(QtMsgType, const QMessageLogContext&, const QString& message) {
    std::lock_guard lock(mutex_);
    text_ += message.toStdString() + '\n';
  }
  QtMessageHandler previous_;
  static inline std::mutex mutex_;
  static inline std::string text_;
};

// A stream no installed decoder takes: the graph fails, and the caller and the log learn why.
TEST_F(MediaPlayerTest, ErrorsOnTheBusKeepTheirText) {
  auto& rec = TestRecordings::Shared();
  std::string bytes = test::ReadBytes(rec.TwoCamerasAac());
  // The replacement has the same length as the original, so sizes and offsets stored in the file
  // still hold and only the codec name is unknown. A replaced spot no longer matches, so searching
  // again from it moves on to the next one.
  for (std::size_t at = bytes.find("avc1"); at != std::string::npos; at = bytes.find("avc1", at)) {
    bytes.replace(at, 4, "zzzz");
  }
  const std::string path = rec.WriteFile("unknown-codec.mp4", bytes);
  LogCapture log;
  // A graph of its own is used because the player drops its graph when opening fails, and the
  // error text could then no longer be read.
  CMediaGraph graph(CMediaGraph::WindowMode::FrontAndRear, &front_, &rear_, true, true);
  EXPECT_EQ(graph.LastError(), "");
  EXPECT_FALSE(graph.LoadFile(path));
  EXPECT_TRUE(graph.StreamFailed());
  const std::string error = graph.LastError();
  // Searching backwards from position 0 can match only at the very start, so this is a test for
  // the prefix.
  EXPECT_EQ(error.rfind("video decoder ", 0), 0u) << error;   // who failed (either camera's may come first)
  EXPECT_NE(error.find("zzzz"), std::string::npos) << error;  // and the detail: the stream it could not take
  EXPECT_NE(log.Text().find(path + ": " + error), std::string::npos) << log.Text();

  // A good file loaded next starts with a clean slate.
  EXPECT_TRUE(graph.LoadFile(rec.TwoCamerasAac()));
  EXPECT_EQ(graph.LastError(), "");
  EXPECT_FALSE(graph.StreamFailed());
}

TEST_F(MediaPlayerTest, StreamsBreakingOffMidwayEndPlaybackNotTheProgram) {
  ASSERT_TRUE(player_->Open(TestRecordings::Shared().CutAfterIndex()));
  CMediaGraph* graph = player_->Graph();
  EXPECT_EQ(player_->VideoStreamCount(), 2);
  EXPECT_NEAR(player_->DurationMs(), 3000, 100);
  ASSERT_EQ(graph->Play(), S_OK);
  // Either ending is accepted: the break may be reported as the end of the stream or as a failure.
  EXPECT_TRUE(Eventually([&] { return graph->AtEnd() || graph->StreamFailed(); }));
  QImage frame;
  EXPECT_TRUE(player_->GetCurrentImage(0, frame));
  EXPECT_EQ(graph->Pause(), S_OK);
  // The records that made it onto the cut file are still read, then the reading ends.
  EXPECT_LT(CountRecords(*player_->RecordSource()), 6);
}

TEST_F(MediaPlayerTest, NeedsWindowsBeforeOpening) {
  CMediaPlayer bare;
  bare.SetSilent(true);
  EXPECT_EQ(bare.Graph(), nullptr);
  EXPECT_FALSE(bare.Open(TestRecordings::Shared().OneCameraSilent()));
  bare.AttachWindows(&front_, nullptr);
  // Attaching windows alone creates a graph, still Unbuilt until a file is opened. A front window
  // without a rear one is enough.
  ASSERT_NE(bare.Graph(), nullptr);
  EXPECT_EQ(bare.Graph()->State(), CMediaGraph::Unbuilt);
  EXPECT_TRUE(bare.Open(TestRecordings::Shared().OneCameraSilent()));
  EXPECT_TRUE(bare.Close());
  EXPECT_EQ(bare.Graph(), nullptr);
}

TEST_F(MediaPlayerTest, StateRules) {
  ASSERT_TRUE(player_->Open(TestRecordings::Shared().TwoCamerasAac()));
  CMediaGraph* graph = player_->Graph();
  // A fresh file is already Stopped, so stopping it again is refused and the state stays as it
  // was. Play while Running is refused below in the same way.
  EXPECT_EQ(graph->Stop(), VFW_E_WRONG_STATE);
  EXPECT_EQ(graph->State(), CMediaGraph::Stopped);
  EXPECT_EQ(graph->Play(), S_OK);
  EXPECT_EQ(graph->State(), CMediaGraph::Running);
  EXPECT_EQ(graph->Play(), VFW_E_WRONG_STATE);
  // Waits until playback has really advanced, so that the pause hits a moving stream and not one
  // still starting.
  EXPECT_TRUE(Eventually([&] { return PositionMs() > 0; }));
  EXPECT_EQ(graph->Pause(), S_OK);
  EXPECT_EQ(graph->State(), CMediaGraph::Paused);
  EXPECT_EQ(graph->Stop(), S_OK);
  EXPECT_EQ(graph->State(), CMediaGraph::Stopped);
  EXPECT_EQ(graph->Stop(), VFW_E_WRONG_STATE);
  EXPECT_EQ(graph->State(), CMediaGraph::Stopped);
  EXPECT_FALSE(graph->StreamFailed());
}

// The speed buttons' rates from a quarter to four times are played as they are stored.
TEST_F(MediaPlayerTest, PlayRunsAtTheStoredRate) {
  ASSERT_TRUE(player_->Open(TestRecordings::Shared().OneCameraPcm()));
  CMediaGraph* graph = player_->Graph();
  for (const float rate : {0.25f, 0.5f, 2.0f, 4.0f, 1.0f}) {
    SCOPED_TRACE(rate);
    // Play is refused while Running, so each round after the first has to pause before it can
    // start at a new rate.
    graph->Pause();
    graph->SetStoredRate(rate);
    ASSERT_EQ(graph->Play(), S_OK);
    // Exact comparison works here because these rates are powers of two, which float and double
    // both hold without rounding.
    EXPECT_EQ(graph->Rate(), rate);
    EXPECT_EQ(graph->GraphRate(), rate);
  }
}

TEST_F(MediaPlayerTest, SetRateWhilePausedTakesEffectAtTheNextPlay) {
  ASSERT_TRUE(player_->Open(TestRecordings::Shared().TwoCamerasAac()));
  CMediaGraph* graph = player_->Graph();
  graph->Pause();
  EXPECT_TRUE(player_->SetRate(1.5f));
  EXPECT_EQ(graph->State(), CMediaGraph::Paused);
  EXPECT_EQ(graph->Rate(), 1.5f);
  // Rate() is the stored wish and GraphRate() what the graph runs at: after setting 1.5 while
  // paused they read 1.5 and 1.0, and Play brings them together.
  EXPECT_EQ(graph->GraphRate(), 1.0);
  graph->Play();
  EXPECT_EQ(graph->GraphRate(), 1.5);
  // While running the new rate applies at once and playback goes on.
  EXPECT_TRUE(player_->SetRate(0.5f));
  EXPECT_EQ(graph->State(), CMediaGraph::Running);
  EXPECT_EQ(graph->GraphRate(), 0.5);
}

TEST_F(MediaPlayerTest, SeeksAndRestartsFromTheEnd) {
  const std::string path = TestRecordings::Shared().OneCameraSilent();
  OpenAt(path, 1500);
  EXPECT_NEAR(PositionMs(), 1500, 70);
  CMediaGraph* graph = player_->Graph();
  // Starting 200 ms before the end, at about 1800 of 2000 ms, keeps the wait for the end short.
  ASSERT_TRUE(player_->SeekMs(static_cast<int>(player_->DurationMs()) - 200));
  graph->Play();
  ASSERT_TRUE(Eventually([&] { return graph->AtEnd(); }));
  graph->Pause();
  std::int64_t position = 0;
  std::int64_t duration = 0;
  graph->GetPosition(position);
  graph->GetDuration(duration);
  // At the end the position must equal the duration exactly, not merely come close to it.
  EXPECT_EQ(position, duration);
  graph->Play();
  EXPECT_FALSE(graph->AtEnd());
  // Play at the end starts over. The recording lasts about 2000 ms, so a position below 1000
  // cannot be one left over from the end.
  EXPECT_LT(PositionMs(), 1000);
}

TEST_F(MediaPlayerTest, OpenWhilePlayingReplacesTheGraph) {
  auto& rec = TestRecordings::Shared();
  ASSERT_TRUE(player_->Open(rec.TwoCamerasAac()));
  player_->Graph()->Play();
  ASSERT_TRUE(player_->Open(rec.OneCameraPcm()));
  EXPECT_EQ(player_->Graph()->State(), CMediaGraph::Stopped);
  EXPECT_EQ(player_->Graph()->FilePath(), rec.OneCameraPcm());
  EXPECT_EQ(player_->VideoStreamCount(), 1);
  // A failed open leaves nothing open.
  EXPECT_FALSE(player_->Open(rec.WriteFile("junk.mp4", "junk")));
  EXPECT_EQ(player_->Graph(), nullptr);
}

// Average grey level from 0 to 255. The image must not be empty, as the sum is divided by its
// pixel count.
double MeanLuma(const QImage& image) {
  double sum = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) sum += qGray(image.pixel(x, y));
  }
  return sum / (image.width() * image.height());
}

// Compares grey levels only, so colours of equal grey count as the same. The second image must be
// at least as large as the first, whose size sets the loops.
double MeanDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
  }
  return sum / (a.width() * a.height());
}

TEST_F(MediaPlayerTest, BrightnessAndMirrorShowInGrabbedFrames) {
  const std::string path = TestRecordings::Shared().TwoCamerasAac();
  QImage plain;
  OpenAt(path, 1000);
  ASSERT_TRUE(player_->GetCurrentImage(0, plain));
  QImage plainRear;
  ASSERT_TRUE(player_->GetCurrentImage(1, plainRear));

  ASSERT_TRUE(player_->Open(path));
  // Brightness and mirror count cameras from 1, so camera 1 here is image 0 below. They are set
  // before the seek, so that the frame produced at 1000 ms already carries them.
  player_->SetBrightness(1, 60);
  player_->Graph()->SetMirror(1, true);
  ASSERT_TRUE(player_->SeekMs(1000));
  ASSERT_TRUE(player_->Graph()->WaitUntilSettled(kSettleMs));
  QImage changed;
  ASSERT_TRUE(player_->GetCurrentImage(0, changed));
  EXPECT_GT(MeanLuma(changed), MeanLuma(plain) + 30);
  // Both sides contain the added brightness, so neither comes near zero. Flipping the changed
  // picture back must still bring it closer to the plain one than leaving it mirrored.
  EXPECT_LT(MeanDifference(changed.mirrored(true, false), plain), MeanDifference(changed, plain));
  // The rear camera is untouched.
  QImage rear;
  ASSERT_TRUE(player_->GetCurrentImage(1, rear));
  // The small allowance leaves room for slight differences between two decodings of the same
  // moment.
  EXPECT_LT(MeanDifference(rear, plainRear), 2.0);

  // Mirror off again: the picture is the plain one.
  player_->SetBrightness(1, 0);
  player_->Graph()->SetMirror(1, false);
  ASSERT_TRUE(player_->SeekMs(1000));
  ASSERT_TRUE(player_->Graph()->WaitUntilSettled(kSettleMs));
  ASSERT_TRUE(player_->GetCurrentImage(0, changed));
  EXPECT_LT(MeanDifference(changed, plain), 2.0);
}

TEST_F(MediaPlayerTest, FramesReachTheViewsAtTheirSize) {
  // The targets are declared before the player and so outlive it; frames may arrive until it is
  // closed.
  RecordingTarget front(QSize(40, 30));
  RecordingTarget rear(QSize(20, 16));
  CMediaPlayer player;
  player.SetSilent(true);
  player.AttachWindows(&front, &rear);
  ASSERT_TRUE(player.Open(TestRecordings::Shared().TwoCamerasAac()));
  EXPECT_TRUE(Eventually([&] { return front.Frames() > 0 && rear.Frames() > 0; }));
  EXPECT_EQ(front.Last().size(), QSize(40, 30));
  // The rear picture is 96x64, so a width of 20 gives a height of 20 * 64 / 96 = 13.3, cut to 13,
  // which fits within the 16 available.
  EXPECT_EQ(rear.Last().size(), QSize(20, 13));  // the 3:2 picture keeps its shape in the 5:4 view
  player.Graph()->RepaintWindows();
  EXPECT_EQ(front.repaints_, 1);
  EXPECT_EQ(rear.repaints_, 1);
  player.Graph()->Play();
  const int before = front.Frames();
  // Opening has already delivered frames, so only those beyond the count taken after Play show
  // that playback is running.
  EXPECT_TRUE(Eventually([&] { return front.Frames() > before + 5; }));
  player.Close();
}

TEST_F(MediaPlayerTest, RecordSourceOfTheOpenFile) {
  auto& rec = TestRecordings::Shared();
  EXPECT_EQ(player_->RecordSource(), nullptr);
  // Records do not depend on a playable picture: the audio-only file, whose graph stays Unbuilt,
  // still yields 4. A recording without records has a source too, which ends at once.
  for (const auto& [path, count] : {std::pair{rec.TwoCamerasAac(), 6}, std::pair{rec.GarbageRecords(), 3},
                                    std::pair{rec.OneCameraSilent(), 0}, std::pair{rec.AudioOnly(), 4}}) {
    SCOPED_TRACE(path);
    player_->SetSourceFlag(false);
    ASSERT_TRUE(player_->Open(path));
    ASSERT_NE(player_->RecordSource(), nullptr);
    EXPECT_EQ(CountRecords(*player_->RecordSource()), count);
  }
}

// The marker is the programs' business at start-up: a player made and used (by a test, say)
// writes nothing into the config folder.
TEST_F(MediaPlayerTest, PlayingLeavesTheConfigFolderAlone) {
  ASSERT_TRUE(player_->Open(TestRecordings::Shared().OneCameraSilent()));
  player_->Close();
  EXPECT_TRUE(std::filesystem::is_empty(config_.path()));
}

TEST_F(MediaPlayerTest, WritesTheRegistryMarker) {
  // The value starts as 0, so finding 1 afterwards proves that the marker was rewritten and not
  // just left in place.
  config_.WriteFile("Orvanta/registry.ini", "[Orvanta]\nusingDShow=0\nother=kept\n");
  WriteRegistryMarker();
  const std::string text = test::ReadBytes(config_.path() / "Orvanta" / "registry.ini");
  EXPECT_NE(text.find("usingDShow=1"), std::string::npos) << text;
  EXPECT_NE(text.find("other=kept"), std::string::npos) << text;  // the vendor's other values stay
  std::filesystem::remove_all(config_.path() / "Orvanta");
  WriteRegistryMarker();  // the folder is made when missing
  EXPECT_NE(test::ReadBytes(config_.path() / "Orvanta" / "registry.ini").find("usingDShow=1"), std::string::npos);
}

}  // namespace
}  // namespace vizo
