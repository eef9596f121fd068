// Clips cut without re-encoding, checked with FFmpeg's own tools: the same streams and codecs,
// every stream's packets an unbroken run of the source's, the length asked for within a key
// frame, the sensor track of the clip the source's seconds; the start of a second camera's
// file exactly where asked; refusals, cancel and damaged recordings leaving nothing behind.

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "TestRecordings.h"
#include "platform/NumText.h"
#include "player/FileFamily.h"
#include "player/MediaPlayer.h"
#include "player/Mp4Clip.h"
#include "player/RecordingTrack.h"
#include "player/RenderTarget.h"
#include "support/FileBytes.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace vizo::test {
namespace {

// "codec_type codec_name" of every stream, in order.
std::vector<std::string> Streams(const std::filesystem::path& file) {
  const ProgramResult probe = RunProgram(
      {"ffprobe", "-v", "error", "-show_entries", "stream=codec_type,codec_name", "-of", "csv=p=0", file.string()});
  EXPECT_EQ(probe.exitCode, 0) << probe.err;
  return Lines(probe.out);
}

double Duration(const std::filesystem::path& file) {
  const ProgramResult probe =
      RunProgram({"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", file.string()});
  return std::atof(probe.out.c_str());
}

// The MD5 of every packet of one stream, copied without decoding.
std::vector<std::string> PacketHashes(const std::filesystem::path& file, int stream) {
  const ProgramResult run = RunProgram({"ffmpeg", "-v", "error", "-i", file.string(), "-map",
                                        "0:" + std::to_string(stream), "-c", "copy", "-f", "framemd5", "-"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> hashes;
  for (const std::string& line : Lines(run.out)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    if (fields.size() >= 6) hashes.push_back(fields[5]);
  }
  return hashes;
}

// The bytes of every packet of one stream, one after the other.
std::string StreamBytes(const std::filesystem::path& file, int stream) {
  const ProgramResult run = RunProgram({"ffmpeg", "-v", "error", "-i", file.string(), "-map",
                                        "0:" + std::to_string(stream), "-c", "copy", "-f", "data", "-"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_FALSE(run.out.empty());
  return run.out;
}

// Whether part is one unbroken run of whole's entries.
bool IsRunOf(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  return !part.empty() && std::search(whole.begin(), whole.end(), part.begin(), part.end()) != whole.end();
}

std::string RouteRecording() {
  return TestRecordings::Shared().Make("clip_route.mp4", {"-d", "10", "-v", "160x120@15", "96x64@15", "-a", "aac"});
}

struct Source {
  const char* name;
  const char* extension;
  std::vector<std::string> args;
  double start;  // the key frame at or before 2.5 s
};
void PrintTo(const Source& source, std::ostream* out) { *out << source.name; }

class ClipOfRecording : public ::testing::TestWithParam<Source> {};

TEST_P(ClipOfRecording, CopiesEveryStreamUntouched) {
  const std::string source =
      TestRecordings::Shared().Make(std::string("clip_") + GetParam().name + GetParam().extension, GetParam().args);
  const TempDir folder;
  const auto clip = folder.path() / "clip.mp4";
  const ClipResult result = CutMp4Clip(source, clip, {2.5, 6.0});
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_DOUBLE_EQ(result.start, GetParam().start);
  EXPECT_DOUBLE_EQ(result.end, 6.0);
  const std::vector<std::string> streams = Streams(clip);
  EXPECT_EQ(streams, Streams(source));
  for (int s = 0; s < static_cast<int>(streams.size()); ++s) {
    const std::string& stream = streams[static_cast<std::size_t>(s)];
    if (stream.starts_with("subtitle")) continue;  // no framemd5 of text
    if (stream.find("pcm_") != std::string::npos) {
      // PCM packets are only how the demuxer groups the samples: the bytes must be a run.
      EXPECT_NE(StreamBytes(source, s).find(StreamBytes(clip, s)), std::string::npos) << "stream " << s;
      continue;
    }
    EXPECT_TRUE(IsRunOf(PacketHashes(clip, s), PacketHashes(source, s))) << "stream " << s;
  }
  // Within one key-frame interval (1 s) of the 3.5 s asked for.
  EXPECT_GE(Duration(clip), 3.5 - 0.01);
  EXPECT_LE(Duration(clip), 3.5 + 1.0);
  // The whole clip decodes without a complaint.
  const ProgramResult decode = RunProgram({"ffmpeg", "-v", "error", "-i", clip.string(), "-f", "null", "-"});
  EXPECT_EQ(decode.exitCode, 0);
  EXPECT_EQ(decode.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ClipOfRecording,
    ::testing::Values(Source{"two_aac", ".mp4", {"-d", "8", "-v", "160x120@15", "96x64@15", "-a", "aac"}, 2.0},
                      Source{"one_pcm_mov", ".mov", {"-d", "8", "-v", "160x120@15", "-a", "pcm"}, 2.0},
                      Source{"index_first", ".mp4", {"-d", "8", "-v", "160x120@15", "-a", "aac", "--index-first"}, 2.0},
                      Source{"mjpeg", ".mp4", {"-d", "8", "-v", "96x64@10", "-a", "none", "--codec", "mjpeg"}, 2.5}),
    [](const ::testing::TestParamInfo<Source>& info) { return std::string(info.param.name); });

// The text track survives: the clip opens with the source's positions, speed and G, second by second.
TEST(Mp4Clip, SensorTrackIsTheSourcesSeconds) {
  const std::string source = RouteRecording();
  const TempDir folder;
  const auto clip = folder.path() / "clip.mp4";
  const ClipResult result = CutMp4Clip(source, clip, {3.0, 8.0});
  ASSERT_TRUE(result.ok) << result.error;
  std::string error;
  const auto whole = ReadRecordingTrack(source, error);
  const auto part = ReadRecordingTrack(clip.string(), error);
  ASSERT_TRUE(whole && part) << error;
  ASSERT_EQ(part->duration, 5);
  for (int second = 0; second <= 4; ++second) {
    const SensorSample a = part->SampleAt(second);
    const SensorSample b = whole->SampleAt(second + 3);
    EXPECT_EQ(a.position.latitude, b.position.latitude) << second;
    EXPECT_EQ(a.position.longitude, b.position.longitude) << second;
    EXPECT_NE(a.position.latitude, 0.0) << second;
    EXPECT_EQ(a.speed, b.speed) << second;
    EXPECT_EQ(a.g.x, b.g.x) << second;
    EXPECT_EQ(a.g.y, b.g.y) << second;
    EXPECT_EQ(a.g.z, b.g.z) << second;
  }
}

// A second camera's file is cut to the first one's seconds exactly, its lead-in to the key
// frame before hidden by an edit list; an end past the recording is its end.
TEST(Mp4Clip, ExactStartAndAnEndPastTheRecording) {
  const std::string source = RouteRecording();
  const TempDir folder;
  const auto clip = folder.path() / "rear.mp4";
  const ClipResult result = CutMp4Clip(source, clip, {2.4, 60.0, true});
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_DOUBLE_EQ(result.start, 2.4);
  EXPECT_NEAR(result.end, 10.0, 0.001);
  EXPECT_NEAR(Duration(clip), 7.6, 0.05);
  const ProgramResult first = RunProgram({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                                          "frame=pts_time", "-of", "csv=p=0", clip.string()});
  const std::vector<std::string> times = Lines(first.out);
  ASSERT_FALSE(times.empty());
  EXPECT_NEAR(std::atof(times.front().c_str()), 0.0, 0.07) << times.front();  // the frame at 2.4 s shows first
}

TEST(Mp4Clip, CancelLeavesNothingAndKeepsAnEarlierFile) {
  const std::string source = RouteRecording();
  const TempDir folder;
  const auto clip = folder.WriteFile("clip.mp4", "earlier");
  int calls = 0;
  const ClipResult result = CutMp4Clip(source, clip, {0.0, 10.0}, [&](double done) {
    EXPECT_GE(done, 0.0);
    EXPECT_LE(done, 1.0);
    return ++calls < 1;
  });
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.cancelled);
  EXPECT_TRUE(ReadBytes(clip) == "earlier");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
  // Progress runs up to the whole when nothing cancels.
  double last = -1.0;
  ASSERT_TRUE(CutMp4Clip(source, clip, {0.0, 10.0}, [&](double done) {
                EXPECT_GE(done, last);
                last = done;
                return true;
              }).ok);
  EXPECT_EQ(last, 1.0);
}

struct Refusal {
  const char* name;
  const char* source;  // which recording: "route", "avi", "fragmented", "audio" or a path
  double from;
  double to;
  std::string target;  // relative to a fresh folder; "@source" the source itself
};

std::string SourceNamed(const std::string& name) {
  TestRecordings& recordings = TestRecordings::Shared();
  if (name == "route") return RouteRecording();
  if (name == "avi") return recordings.OneCameraAvi();
  if (name == "audio") return recordings.AudioOnly();
  if (name == "fragmented") {
    return recordings.Make("clip_fragmented.mp4", {"-d", "3", "-v", "96x64@10", "-a", "none", "--fragmented"});
  }
  return name;
}

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class Mp4ClipRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(Mp4ClipRefuses, WithAReasonAndNoFile) {
  const Refusal& r = GetParam();
  const TempDir folder;
  const std::string source = SourceNamed(r.source);
  const std::filesystem::path target = r.target == "@source" ? std::filesystem::path(source) : folder.path() / r.target;
  const std::string before = ReadBytes(source);
  const ClipResult result = CutMp4Clip(source, target, {r.from, r.to});
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
  EXPECT_FALSE(result.cancelled);
  EXPECT_TRUE(ReadBytes(source) == before);
  if (r.target != "@source") {
    EXPECT_FALSE(std::filesystem::exists(target));
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Mp4ClipRefuses,
                         ::testing::Values(Refusal{"StartsAfterTheEnd", "route", 10.5, 12.0, "c.mp4"},
                                           Refusal{"Negative", "route", -1.0, 2.0, "c.mp4"},
                                           Refusal{"ToBeforeFrom", "route", 4.0, 3.0, "c.mp4"},
                                           Refusal{"Empty", "route", 4.0, 4.0, "c.mp4"},
                                           Refusal{"OverItsOwnSource", "route", 1.0, 2.0, "@source"},
                                           Refusal{"NoSuchFolder", "route", 1.0, 2.0, "missing/c.mp4"},
                                           Refusal{"Avi", "avi", 0.0, 1.0, "c.mp4"},
                                           Refusal{"Fragmented", "fragmented", 0.0, 1.0, "c.mp4"},
                                           Refusal{"NoVideo", "audio", 0.0, 1.0, "c.mp4"},
                                           Refusal{"MissingFile", "/nonexistent/recording.mp4", 0.0, 1.0, "c.mp4"}),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// Damaged copies (cut short, bytes of the index overwritten) are cut or refused, never crash
// or read outside the file (this runs under the sanitizers too).
TEST(Mp4Clip, DamagedRecordingsAreCutOrRefused) {
  const std::string bytes = ReadBytes(TestRecordings::Shared().Make(
      "clip_damage.mp4", {"-d", "3", "-v", "96x64@10", "96x64@10", "-a", "aac", "--index-first"}));
  const std::size_t moov = bytes.find("moov");
  ASSERT_NE(moov, std::string::npos);
  const std::size_t moovEnd = bytes.find("mdat");
  std::mt19937 random(26);
  const TempDir folder;
  int cut = 0;
  for (int i = 0; i < 300; ++i) {
    std::string damaged = bytes;
    if (i % 3 == 0) {
      damaged.resize(std::uniform_int_distribution<std::size_t>(0, bytes.size())(random));
    } else {
      for (int flips = 1 + i % 7; flips > 0; --flips) {
        const std::size_t at = std::uniform_int_distribution<std::size_t>(moov - 4, moovEnd)(random);
        damaged[at] = static_cast<char>(random());
      }
    }
    const auto file = folder.WriteFile("damaged.mp4", damaged);
    const auto clip = folder.path() / "clip.mp4";
    std::filesystem::remove(clip);
    const ClipResult result = CutMp4Clip(file, clip, {0.5, 2.5});
    EXPECT_EQ(result.ok, std::filesystem::exists(clip)) << i << ": " << result.error;
    cut += result.ok;
  }
  EXPECT_GT(cut, 0);
}

// A two-file recording as other cameras write it: the front file with the sound and the
// positions, the rear file of its own, here of another size and coding (it is only copied).
std::string FrontFile() {
  return TestRecordings::Shared().Make("clip_front.mp4", {"-d", "8", "-v", "160x120@15", "-a", "aac"});
}
std::string RearFile(const std::string& seconds = "8") {
  return TestRecordings::Shared().Make("clip_rear_" + seconds + ".mp4", {"-d", seconds, "-v", "96x64@10", "-a", "none",
                                                                         "--codec", "mjpeg", "--no-records"});
}

// Positions, speed and G of the clip's seconds first ... first + seconds are the source's
// seconds offset later.
void ExpectSameSeconds(const std::string& source, const std::string& clip, int offset, int seconds, int first = 0) {
  std::string error;
  const auto whole = ReadRecordingTrack(source, error);
  ASSERT_TRUE(whole) << error;
  const auto part = ReadRecordingTrack(clip, error);
  ASSERT_TRUE(part) << error;
  ASSERT_GE(part->duration, first + seconds);
  int withFix = 0;
  for (int second = first; second < first + seconds; ++second) {
    const SensorSample a = part->SampleAt(second);
    const SensorSample b = whole->SampleAt(second + offset);
    EXPECT_NEAR(a.position.latitude, b.position.latitude, 1e-6) << second;
    EXPECT_NEAR(a.position.longitude, b.position.longitude, 1e-6) << second;
    EXPECT_NEAR(a.speed, b.speed, 1e-6) << second;
    EXPECT_NEAR(a.g.x, b.g.x, 1e-6) << second;
    EXPECT_NEAR(a.g.y, b.g.y, 1e-6) << second;
    EXPECT_NEAR(a.g.z, b.g.z, 1e-6) << second;
    withFix += a.position.latitude != 0.0;
  }
  EXPECT_GE(withFix, seconds - 1);
}

double FirstFrameTime(const std::filesystem::path& file, const char* stream) {
  const ProgramResult frames = RunProgram({"ffprobe", "-v", "error", "-select_streams", stream, "-show_entries",
                                           "frame=pts_time", "-of", "csv=p=0", file.string()});
  const std::vector<std::string> times = Lines(frames.out);
  return times.empty() ? -1.0 : std::atof(times.front().c_str());
}

// One file with both cameras: the front's video, the rear's video, the front's sound and text,
// every packet the sources' own, and the viewer's player shows two pictures.
TEST(Mp4Clip, OneFileHoldsBothCameras) {
  const std::string front = FrontFile();
  const std::string rear = RearFile();
  const TempDir folder;
  const auto clip = folder.path() / "both.mp4";
  const ClipResult result = CutMp4Clip(front, clip, {2.5, 6.0, false, rear});
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(result.withRear);
  EXPECT_DOUBLE_EQ(result.start, 2.0);
  EXPECT_DOUBLE_EQ(result.end, 6.0);
  const std::vector<std::string> frontStreams = Streams(front);
  ASSERT_EQ(frontStreams.size(), 3u);
  const std::vector<std::string> expected = {frontStreams[0], Streams(rear).at(0), frontStreams[1], frontStreams[2]};
  EXPECT_EQ(Streams(clip), expected);
  EXPECT_TRUE(IsRunOf(PacketHashes(clip, 0), PacketHashes(front, 0)));
  EXPECT_TRUE(IsRunOf(PacketHashes(clip, 1), PacketHashes(rear, 0)));
  EXPECT_TRUE(IsRunOf(PacketHashes(clip, 2), PacketHashes(front, 1)));
  // The rear's pictures of the same seconds: its frame at 2.0 s shows first, for 4 s.
  EXPECT_EQ(PacketHashes(clip, 1).size(), 40u);
  EXPECT_NEAR(FirstFrameTime(clip, "v:1"), 0.0, 0.01);
  ExpectSameSeconds(front, clip.string(), 2, 4);
  const ProgramResult decode =
      RunProgram({"ffmpeg", "-v", "error", "-i", clip.string(), "-map", "0:v", "-map", "0:a", "-f", "null", "-"});
  EXPECT_EQ(decode.exitCode, 0);
  EXPECT_EQ(decode.err, "");

  CMediaPlayer player;
  player.SetSilent(true);
  NullRenderTarget frontView;
  NullRenderTarget rearView;
  player.AttachWindows(&frontView, &rearView);
  ASSERT_TRUE(player.Open(clip.string())) << player.OpenError();
  EXPECT_EQ(player.VideoStreamCount(), 2);
  QImage picture;
  ASSERT_TRUE(player.GetCurrentImage(0, picture));
  EXPECT_EQ(picture.size(), QSize(160, 120));
  ASSERT_TRUE(player.GetCurrentImage(1, picture));
  EXPECT_EQ(picture.size(), QSize(96, 64));
}

// A rear file shorter than the range gives what it has; one that ends before the range leaves
// the front alone in the clip, and says so; a damaged one is refused.
TEST(Mp4Clip, OneFileWithAShortRear) {
  const TempDir folder;
  const auto clip = folder.path() / "both.mp4";
  ClipResult result = CutMp4Clip(FrontFile(), clip, {2.5, 6.0, false, RearFile("4")});
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(result.withRear);
  EXPECT_EQ(PacketHashes(clip, 1).size(), 20u);
  EXPECT_EQ(Streams(clip).size(), 4u);
  result = CutMp4Clip(FrontFile(), clip, {2.5, 6.0, false, RearFile("1")});
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_FALSE(result.withRear);
  EXPECT_EQ(Streams(clip), Streams(FrontFile()));
  // A damaged rear file is refused before anything is written.
  std::filesystem::remove(clip);
  const std::string bytes = ReadBytes(RearFile());
  result = CutMp4Clip(FrontFile(), clip,
                      {2.5, 6.0, false, TestRecordings::Shared().WriteFile("clip_rear_cut.mp4", bytes.substr(0, 999))});
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("rear"), std::string::npos) << result.error;
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// A camera that keeps the positions with its rear picture: the one file has them all the same.
TEST(Mp4Clip, OneFileTakesThePositionsOfTheRearWhenTheFrontHasNone) {
  const std::string front = TestRecordings::Shared().Make("clip_front_silent.mp4",
                                                          {"-d", "8", "-v", "160x120@15", "-a", "aac", "--no-records"});
  const std::string rear =
      TestRecordings::Shared().Make("clip_rear_records.mp4", {"-d", "8", "-v", "96x64@10", "-a", "none"});
  const TempDir folder;
  const auto clip = folder.path() / "both.mp4";
  const ClipResult result = CutMp4Clip(front, clip, {2.5, 6.0, false, rear});
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_EQ(Streams(clip).size(), 4u);
  EXPECT_EQ(Streams(clip).back(), "mov_text,subtitle");
  ExpectSameSeconds(rear, clip.string(), 2, 4);
}

// Two files: the rear clip holds exactly the front clip's seconds.
TEST(Mp4Clip, TwoFilesCutToTheSameSeconds) {
  const TempDir folder;
  const auto front = folder.path() / "front.mp4";
  const auto rear = folder.path() / "rear.mp4";
  const TwoFileClipResult result = CutTwoFileClip(FrontFile(), RearFile(), front, rear, {2.5, 6.0});
  ASSERT_TRUE(result.front.ok) << result.front.error;
  ASSERT_TRUE(result.rear.ok) << result.rear.error;
  EXPECT_DOUBLE_EQ(result.rear.start, result.front.start);
  EXPECT_NEAR(result.rear.end, result.front.end, 0.001);
  EXPECT_EQ(Streams(front), Streams(FrontFile()));
  EXPECT_EQ(Streams(rear), Streams(RearFile()));
  EXPECT_TRUE(IsRunOf(PacketHashes(rear, 0), PacketHashes(RearFile(), 0)));
  EXPECT_EQ(PacketHashes(rear, 0).size(), 40u);
  EXPECT_NEAR(Duration(rear), Duration(front), 0.1);
}

struct RearCase {
  const char* name;
  std::string rear;  // "short", "ended", "damaged"
  bool frontWritten;
  bool rearWritten;
};
void PrintTo(const RearCase& c, std::ostream* out) { *out << c.name; }

class TwoFileClipRear : public ::testing::TestWithParam<RearCase> {};

TEST_P(TwoFileClipRear, CutsWhatItHasOrNothing) {
  const RearCase& c = GetParam();
  std::string rear;
  if (c.rear == "short") rear = RearFile("4");
  if (c.rear == "ended") rear = RearFile("1");
  if (c.rear == "damaged") {
    const std::string bytes = ReadBytes(RearFile());
    rear = TestRecordings::Shared().WriteFile("clip_rear_damaged.mp4", bytes.substr(0, bytes.size() * 3 / 5));
  }
  const TempDir folder;
  const auto front = folder.path() / "front.mp4";
  const auto rearOut = folder.path() / "rear.mp4";
  const TwoFileClipResult result = CutTwoFileClip(FrontFile(), rear, front, rearOut, {2.5, 6.0});
  EXPECT_EQ(result.front.ok, c.frontWritten) << result.front.error;
  EXPECT_EQ(result.rear.ok, c.rearWritten) << result.rear.error;
  EXPECT_EQ(std::filesystem::exists(front), c.frontWritten);
  EXPECT_EQ(std::filesystem::exists(rearOut), c.rearWritten);
  if (c.rearWritten) {
    EXPECT_NEAR(Duration(rearOut), 2.0, 0.15);  // the rear's seconds 2 ... 4
  } else {
    EXPECT_NE((result.front.ok ? result.rear : result.front).error.find("rear"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoFileClipRear,
                         ::testing::Values(RearCase{"ShorterThanTheRange", "short", true, true},
                                           RearCase{"EndedBeforeTheRange", "ended", true, false},
                                           RearCase{"Damaged", "damaged", false, false}),
                         [](const ::testing::TestParamInfo<RearCase>& info) { return std::string(info.param.name); });

// Cancelled while the rear clip is written: the front clip goes again.
TEST(Mp4Clip, TwoFilesCancelledLeaveNothing) {
  const TempDir folder;
  int calls = 0;
  double last = 0.0;
  const TwoFileClipResult result = CutTwoFileClip(FrontFile(), RearFile(), folder.path() / "front.mp4",
                                                  folder.path() / "rear.mp4", {0.0, 8.0}, [&](double done) {
                                                    EXPECT_GE(done, last);
                                                    last = done;
                                                    // The front's write reports its start and its end, then the rear's
                                                    // starts.
                                                    return ++calls < 3;
                                                  });
  EXPECT_FALSE(result.front.ok);
  EXPECT_TRUE(result.front.cancelled);
  EXPECT_GT(last, 0.0);
  EXPECT_LT(last, 1.0);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 0);
}

// Other cameras' positions and G, wherever they keep them, go into the clip as a text track;
// a camera with a text track of its own keeps it.
struct FamilyClip {
  const char* family;
  CameraFamily readAs;  // the family the clip's records are read as
};
void PrintTo(const FamilyClip& c, std::ostream* out) { *out << c.family; }

class ClipOfFamily : public ::testing::TestWithParam<FamilyClip> {};

TEST_P(ClipOfFamily, KeepsPositionsSpeedAndG) {
  const std::string family = GetParam().family;
  const bool textFamily = family == "nmea" || family == "thinkware";
  std::string name = "clip_family_" + family + (textFamily ? ".mov" : ".mp4");
  std::replace(name.begin(), name.end(), '-', '_');
  const std::string source =
      TestRecordings::Shared().Make(name, {"-d", "8", "-a", "none", "-v", "96x64@10", "--family", family,
                                           "--speed-from", "20", "--speed-to", "90", "-g", "3"});
  const TempDir folder;
  const auto clip = folder.path() / "clip.mp4";
  const ClipResult result = CutMp4Clip(source, clip, {2.5, 6.0});
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_DOUBLE_EQ(result.start, 2.0);
  ExpectSameSeconds(source, clip.string(), 2, 4);
  EXPECT_EQ(ProbeFileFamily(clip.string()), GetParam().readAs);
  std::vector<std::string> streams = Streams(source);
  if (!textFamily) streams.push_back("mov_text,subtitle");  // the records' own track
  EXPECT_EQ(Streams(clip), streams);
  EXPECT_TRUE(IsRunOf(PacketHashes(clip, 0), PacketHashes(source, 0)));
  const ProgramResult decode = RunProgram({"ffmpeg", "-v", "error", "-i", clip.string(), "-f", "null", "-"});
  EXPECT_EQ(decode.exitCode, 0);
  EXPECT_EQ(decode.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Families, ClipOfFamily,
    ::testing::Values(FamilyClip{"novatek", CameraFamily::Vizo}, FamilyClip{"novatek-nvtk", CameraFamily::Vizo},
                      FamilyClip{"novatek-scan", CameraFamily::Vizo}, FamilyClip{"blackvue", CameraFamily::Vizo},
                      FamilyClip{"blackvue-side", CameraFamily::Vizo}, FamilyClip{"garmin", CameraFamily::Vizo},
                      FamilyClip{"70mai", CameraFamily::Vizo}, FamilyClip{"nmea", CameraFamily::NmeaText},
                      FamilyClip{"thinkware", CameraFamily::NmeaText}),
    [](const ::testing::TestParamInfo<FamilyClip>& info) {
      std::string name = std::string("f") + info.param.family;
      std::erase(name, '-');
      return name;
    });

// A range past the end goes on into the next recording of the trip: its pictures run on after
// this one's, its positions at their seconds (in its text track or in its camera's boxes).
struct JoinCase {
  const char* name;
  std::vector<std::string> args;
  int fps;
};
void PrintTo(const JoinCase& c, std::ostream* out) { *out << c.name; }

class ClipJoin : public ::testing::TestWithParam<JoinCase> {};

TEST_P(ClipJoin, RunsOnIntoTheNextRecording) {
  const JoinCase& c = GetParam();
  std::vector<std::string> firstArgs = c.args;
  firstArgs.insert(firstArgs.end(), {"-d", "8"});
  std::vector<std::string> nextArgs = c.args;
  nextArgs.insert(nextArgs.end(), {"-d", "6", "--lat", "48.51", "--lon", "11.23", "--heading", "200"});
  const std::string first = TestRecordings::Shared().Make(std::string("clip_join_first_") + c.name + ".mp4", firstArgs);
  const std::string next = TestRecordings::Shared().Make(std::string("clip_join_next_") + c.name + ".mp4", nextArgs);
  const TempDir folder;
  const auto clip = folder.path() / "joined.mp4";
  const ClipResult result = CutMp4Clip(first, clip, {5.5, 11.0, false, {}, next});
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(result.joined);
  EXPECT_DOUBLE_EQ(result.start, 5.0);
  EXPECT_DOUBLE_EQ(result.end, 11.0);
  EXPECT_NEAR(Duration(clip), 6.0, 0.1);
  // The last 3 s of the first recording's pictures, then the first 3 s of the next one's.
  std::vector<std::string> expected = PacketHashes(first, 0);
  expected.erase(expected.begin(), expected.begin() + 5 * c.fps);
  const std::vector<std::string> following = PacketHashes(next, 0);
  expected.insert(expected.end(), following.begin(), following.begin() + 3 * c.fps);
  EXPECT_EQ(PacketHashes(clip, 0), expected);
  ExpectSameSeconds(first, clip.string(), 5, 3);
  ExpectSameSeconds(next, clip.string(), -3, 3, 3);
  const ProgramResult decode =
      RunProgram({"ffmpeg", "-v", "error", "-i", clip.string(), "-map", "0:v", "-map", "0:a?", "-f", "null", "-"});
  EXPECT_EQ(decode.exitCode, 0);
  EXPECT_EQ(decode.err, "");
}

INSTANTIATE_TEST_SUITE_P(Cameras, ClipJoin,
                         ::testing::Values(JoinCase{"ours", {"-v", "160x120@15", "-a", "aac"}, 15},
                                           JoinCase{
                                               "novatek", {"-v", "96x64@10", "-a", "none", "--family", "novatek"}, 10}),
                         [](const ::testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

// Only a range past the end reads the next recording; one coded otherwise is refused, with
// nothing written.
TEST(Mp4Clip, JoinsOnlyPastTheEndAndOnlyLikeRecordings) {
  const std::string first =
      TestRecordings::Shared().Make("clip_join_first_ours.mp4", {"-v", "160x120@15", "-a", "aac", "-d", "8"});
  const TempDir folder;
  const auto clip = folder.path() / "joined.mp4";
  ClipResult result = CutMp4Clip(first, clip, {1.0, 3.0, false, {}, "/nonexistent/next.mp4"});
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_FALSE(result.joined);
  std::filesystem::remove(clip);
  const std::string smaller =
      TestRecordings::Shared().Make("clip_join_smaller.mp4", {"-v", "96x64@15", "-a", "aac", "-d", "4"});
  for (const std::string& other : {smaller, RearFile(), TestRecordings::Shared().OneCameraPcm()}) {
    result = CutMp4Clip(first, clip, {5.0, 10.0, false, {}, other});
    EXPECT_FALSE(result.ok) << other;
    EXPECT_NE(result.error.find("next recording"), std::string::npos) << result.error;
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  }
}

// A two-file recording joined with the next one of the trip: each camera's packets are this
// recording's tail and then the next one's head, in two files or in one; a next recording
// without a rear file joins the front alone and cuts the rear at the end.
struct TwoFileJoinCase {
  const char* name;
  bool oneFile;
  bool nextHasRear;
};
void PrintTo(const TwoFileJoinCase& c, std::ostream* out) { *out << c.name; }

class TwoFileJoin : public ::testing::TestWithParam<TwoFileJoinCase> {};

// The packets of seconds from ... of one file and then the first seconds of another.
std::vector<std::string> TailThenHead(const std::string& first, int from, const std::string& next, int head, int fps) {
  std::vector<std::string> packets = PacketHashes(first, 0);
  packets.erase(packets.begin(), packets.begin() + from * fps);
  if (!next.empty()) {
    const std::vector<std::string> following = PacketHashes(next, 0);
    packets.insert(packets.end(), following.begin(), following.begin() + head * fps);
  }
  return packets;
}

TEST_P(TwoFileJoin, EachCameraRunsOnIntoItsNextFile) {
  const TwoFileJoinCase& c = GetParam();
  const std::string front = FrontFile();
  const std::string rear = RearFile();
  const std::string nextFront = TestRecordings::Shared().Make(
      "clip_front_next.mp4",
      {"-d", "6", "-v", "160x120@15", "-a", "aac", "--lat", "48.51", "--lon", "11.23", "--heading", "200"});
  const std::string nextRear =
      c.nextHasRear
          ? TestRecordings::Shared().Make("clip_rear_next.mp4", {"-d", "6", "-v", "96x64@10", "-a", "none", "--codec",
                                                                 "mjpeg", "--no-records", "--lat", "48.51"})
          : std::string();
  const TempDir folder;
  const auto frontOut = folder.path() / "front.mp4";
  const auto rearOut = folder.path() / "rear.mp4";
  ClipRequest request{5.5, 11.0};
  request.next = nextFront;
  request.nextRear = nextRear;
  ClipResult frontResult;
  if (c.oneFile) {
    request.rear = rear;
    frontResult = CutMp4Clip(front, frontOut, request);
    ASSERT_TRUE(frontResult.ok) << frontResult.error;
    EXPECT_TRUE(frontResult.withRear);
    EXPECT_FALSE(std::filesystem::exists(rearOut));
  } else {
    const TwoFileClipResult both = CutTwoFileClip(front, rear, frontOut, rearOut, request);
    frontResult = both.front;
    ASSERT_TRUE(both.front.ok) << both.front.error;
    ASSERT_TRUE(both.rear.ok) << both.rear.error;
    EXPECT_EQ(both.rear.joined, c.nextHasRear);
    EXPECT_DOUBLE_EQ(both.rear.start, 5.0);
    EXPECT_NEAR(both.rear.end, c.nextHasRear ? 11.0 : 8.0, 0.001);
  }
  EXPECT_TRUE(frontResult.joined);
  EXPECT_EQ(frontResult.rearJoined, c.nextHasRear);
  EXPECT_DOUBLE_EQ(frontResult.start, 5.0);
  EXPECT_DOUBLE_EQ(frontResult.end, 11.0);
  EXPECT_EQ(PacketHashes(frontOut, 0), TailThenHead(front, 5, nextFront, 3, 15));
  const std::vector<std::string> rearPackets = TailThenHead(rear, 5, nextRear, 3, 10);
  if (c.oneFile) {
    EXPECT_EQ(PacketHashes(frontOut, 1), rearPackets);
  } else {
    EXPECT_EQ(PacketHashes(rearOut, 0), rearPackets);
  }
  ExpectSameSeconds(front, frontOut.string(), 5, 3);
  ExpectSameSeconds(nextFront, frontOut.string(), -3, 3, 3);
  const ProgramResult decode =
      RunProgram({"ffmpeg", "-v", "error", "-i", frontOut.string(), "-map", "0:v", "-f", "null", "-"});
  EXPECT_EQ(decode.exitCode, 0);
  EXPECT_EQ(decode.err, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoFileJoin,
                         ::testing::Values(TwoFileJoinCase{"TwoFiles", false, true},
                                           TwoFileJoinCase{"TwoFilesNextWithoutRear", false, false},
                                           TwoFileJoinCase{"OneFile", true, true},
                                           TwoFileJoinCase{"OneFileNextWithoutRear", true, false}),
                         [](const ::testing::TestParamInfo<TwoFileJoinCase>& info) {
                           return std::string(info.param.name);
                         });

// A next rear file coded otherwise than this one's is refused before anything is written.
TEST(Mp4Clip, TwoFileJoinRefusesARearCodedOtherwise) {
  const TempDir folder;
  const auto frontOut = folder.path() / "front.mp4";
  const auto rearOut = folder.path() / "rear.mp4";
  const std::string nextFront = TestRecordings::Shared().Make(
      "clip_front_next.mp4",
      {"-d", "6", "-v", "160x120@15", "-a", "aac", "--lat", "48.51", "--lon", "11.23", "--heading", "200"});
  ClipRequest request{5.5, 11.0};
  request.next = nextFront;
  request.nextRear = FrontFile();
  const TwoFileClipResult both = CutTwoFileClip(FrontFile(), RearFile(), frontOut, rearOut, request);
  EXPECT_FALSE(both.front.ok);
  EXPECT_NE(both.front.error.find("rear camera's file: the next recording"), std::string::npos) << both.front.error;
  request.rear = RearFile();
  const ClipResult one = CutMp4Clip(FrontFile(), frontOut, request);
  EXPECT_FALSE(one.ok);
  EXPECT_NE(one.error.find("rear camera's file: the next recording"), std::string::npos) << one.error;
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace vizo::test
