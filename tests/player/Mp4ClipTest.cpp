// Clips cut without re-encoding, checked with FFmpeg's own tools: the same streams and codecs,
// every stream's packets an unbroken run of the source's, the length asked for within a key
// frame, the sensor track of the clip the source's seconds; the start of a second camera's
// file exactly where asked; refusals, cancel and damaged recordings leaving nothing behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "TestRecordings.h"
#include "platform/NumText.h"
#include "player/Mp4Clip.h"
#include "player/RecordingTrack.h"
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

}  // namespace
}  // namespace vizo::test
