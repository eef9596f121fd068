// A player that opens and closes recordings one after another, as the run-on through a card
// does, must give back every descriptor and thread it took; a few left behind per recording
// end a long card in "Too many open files".

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "RecordingTarget.h"
#include "TestRecordings.h"
#include "player/MediaPlayer.h"
#include "support/ProcessHolding.h"

namespace vizo {
namespace {

using test::ProcessHolding;
using test::RecordingTarget;
using test::TestRecordings;
using namespace std::chrono_literals;

constexpr int kCycles = 6;

// Opens, plays until frames arrive, reads a record as the window does, and closes; false
// when the recording did not play.
bool PlayThrough(CMediaPlayer& player, RecordingTarget& front, const std::string& path) {
  if (!player.Open(path)) return false;
  const int before = front.Frames();
  if (!player.Play()) return false;
  for (int i = 0; i < 500 && front.Frames() < before + 3; ++i) std::this_thread::sleep_for(10ms);
  if (IStreamParseControl* source = player.RecordSource()) {
    char buffer[IStreamParseControl::kRecordBufferSize] = {};
    std::int32_t size = IStreamParseControl::kRecordBufferSize;
    std::uint32_t timeMs = 0;
    source->ReadTextRecord(buffer, &size, &timeMs);
  }
  player.Stop();
  return player.Close() && front.Frames() >= before + 3;
}

// The process's descriptors and threads come back to where they stood; threads of GStreamer's
// pool that sit idle may linger a while, so the thread count may also fall below.
bool SettledAt(const ProcessHolding& start) {
  for (int i = 0; i < 300; ++i) {
    const ProcessHolding now = ProcessHolding::Now();
    if (now.descriptors == start.descriptors && now.threads <= start.threads) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

struct Kind {
  const char* name;
  std::function<std::string()> path;
};

TEST(PlayerResourceTest, ClosedRecordingsGiveBackDescriptorsAndThreads) {
  auto& rec = TestRecordings::Shared();
  const Kind kinds[] = {
      {"two cameras with sound", [&] { return rec.TwoCamerasAac(); }},
      {"one camera without sound", [&] { return rec.OneCameraSilent(); }},
      {"one camera, PCM sound", [&] { return rec.OneCameraPcm(); }},
      {"AVI", [&] { return rec.OneCameraAvi(); }},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const std::string path = kind.path();
    // Two players, as the main window and the full-screen window have.
    RecordingTarget front(QSize(64, 48));
    RecordingTarget rear(QSize(32, 24));
    CMediaPlayer main;
    CMediaPlayer full;
    for (CMediaPlayer* player : {&main, &full}) {
      player->SetSilent(true);
      player->AttachWindows(&front, &rear);
    }
    // The first round loads the plugins and starts GStreamer's shared threads.
    ASSERT_TRUE(PlayThrough(main, front, path));
    ASSERT_TRUE(PlayThrough(full, front, path));
    const ProcessHolding start = ProcessHolding::Now();
    for (int i = 0; i < kCycles; ++i) {
      EXPECT_TRUE(PlayThrough(main, front, path));
      EXPECT_TRUE(PlayThrough(full, front, path));
    }
    EXPECT_TRUE(SettledAt(start)) << "before: " << start.Text() << ", after " << kCycles
                                  << " recordings: " << ProcessHolding::Now().Text();
  }
}

}  // namespace
}  // namespace vizo
