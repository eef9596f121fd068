// export and clip as a script runs them: what they print, the files they write, the exit
// codes of every kind of bad input, and nothing left behind when they fail.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "TestRecordings.h"
#include "support/CliRunner.h"
#include "support/FileBytes.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace vizo::test {
namespace {

std::string RouteRecording() {
  return TestRecordings::Shared().Make("cli_export_route.mp4",
                                       {"-d", "6", "-v", "160x120@15", "96x64@15", "-a", "aac"});
}

std::string NoPositions() {
  TestRecordings& recordings = TestRecordings::Shared();
  const std::string records = recordings.WriteFile("cli_export_g_only.records",
                                                   "0\tx -012[fff4] y +003[0003] z +256[0100]\n"
                                                   "1000\tx +004[0004] y +003[0003] z +256[0100]\n");
  return recordings.Make("cli_export_g_only.mp4", {"-d", "2", "-v", "96x64@10", "-a", "none", "-r", records});
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++count;
  return count;
}

TEST(CliExport, EachFormatToStandardOutputOrAFile) {
  const std::string path = RouteRecording();
  const CliResult track = RunCli({"track", path});
  ASSERT_EQ(track.exitCode, 0) << track.err;
  const std::size_t seconds = Count(track.out, "\n") - 1;  // the summary line, then one per second
  const std::size_t fixes = seconds - Count(track.out, "\t0.000000\t0.000000\t");
  ASSERT_GE(fixes, 5u);

  const CliResult gpx = RunCli({"export", path, "--format", "gpx"});
  ASSERT_EQ(gpx.exitCode, 0) << gpx.err;
  EXPECT_EQ(gpx.out, RunCli({"gpx", path}).out);  // the same document as the gpx command
  EXPECT_EQ(Count(gpx.out, "<trkpt "), fixes);

  const CliResult kml = RunCli({"export", path, "--format", "kml"});
  ASSERT_EQ(kml.exitCode, 0) << kml.err;
  EXPECT_NE(kml.out.find("<name>cli_export_route.mp4</name>"), std::string::npos);
  EXPECT_EQ(Count(kml.out, "<LineString>"), 1u);
  EXPECT_EQ(Count(kml.out, "<Point>"), 2u);

  const TempDir folder;
  const auto out = folder.path() / "route.csv";
  const CliResult csv = RunCli({"export", path, "--format", "csv", "-o", out.string()});
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  EXPECT_EQ(csv.out, "");
  const std::string text = ReadBytes(out);
  EXPECT_TRUE(text.starts_with("second,utc_time,local_time,latitude,longitude,speed_kmh,g_x,g_y,g_z\r\n"));
  EXPECT_EQ(Count(text, "\r\n"), seconds + 1);
}

TEST(CliExport, WithoutPositionsOnlyCsvIsWritten) {
  const std::string path = NoPositions();
  const TempDir folder;
  for (const char* format : {"gpx", "kml"}) {
    const auto out = folder.path() / (std::string("route.") + format);
    const CliResult result = RunCli({"export", path, "--format", format, "-o", out.string()});
    EXPECT_EQ(result.exitCode, 1) << format;
    EXPECT_NE(result.err.find("no positions"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(out)) << format;
  }
  const CliResult csv = RunCli({"export", path, "--format", "csv"});
  EXPECT_EQ(csv.exitCode, 0) << csv.err;
  EXPECT_NE(csv.err.find("no positions"), std::string::npos) << csv.err;
  EXPECT_NE(csv.out.find("\r\n0,,,,,0,-3,0,64\r\n"), std::string::npos) << csv.out;
}

struct BadRun {
  const char* name;
  std::vector<std::string> args;  // "@route" the route recording, "@avi" an AVI, "@dir" a fresh folder
  int exitCode;
  const char* message;  // part of standard error
};
void PrintTo(const BadRun& run, std::ostream* out) { *out << run.name; }

class CliExportRefuses : public ::testing::TestWithParam<BadRun> {};

TEST_P(CliExportRefuses, WithItsExitCodeAndNoFile) {
  const TempDir folder;
  std::vector<std::string> args;
  for (const std::string& arg : GetParam().args) {
    if (arg == "@route") {
      args.push_back(RouteRecording());
    } else if (arg == "@avi") {
      args.push_back(TestRecordings::Shared().OneCameraAvi());
    } else if (arg.starts_with("@dir/")) {
      args.push_back((folder.path() / arg.substr(5)).string());
    } else {
      args.push_back(arg);
    }
  }
  const std::string before = ReadBytes(RouteRecording());
  const CliResult result = RunCli(args);
  EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.err;
  EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_TRUE(ReadBytes(RouteRecording()) == before);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliExportRefuses,
    ::testing::Values(
        BadRun{"UnknownFormat", {"export", "@route", "--format", "gpz"}, 2, "gpz"},
        BadRun{"ExportMissingFile", {"export", "@dir/none.mp4", "--format", "gpx"}, 2, "file not found"},
        BadRun{"ExportNowhere", {"export", "@route", "--format", "gpx", "-o", "@dir/no/such/route.gpx"}, 1, "cannot"},
        BadRun{"ClipToBeforeFrom", {"clip", "@route", "--from", "4", "--to", "3", "-o", "@dir/c.mp4"}, 2, "--to"},
        BadRun{"ClipNegative", {"clip", "@route", "--from", "-1", "--to", "3", "-o", "@dir/c.mp4"}, 2, "--from"},
        BadRun{"ClipAfterTheEnd", {"clip", "@route", "--from", "7", "--to", "9", "-o", "@dir/c.mp4"}, 1, "after"},
        BadRun{"ClipAvi", {"clip", "@avi", "--from", "0", "--to", "1", "-o", "@dir/c.mp4"}, 1, "not an MP4"},
        BadRun{"ClipMissingFile",
               {"clip", "@dir/none.mp4", "--from", "0", "--to", "1", "-o", "@dir/c.mp4"},
               2,
               "file not found"},
        BadRun{"ClipOverItsSource", {"clip", "@route", "--from", "0", "--to", "1", "-o", "@route"}, 1, "own"},
        BadRun{"ClipNoOutput", {"clip", "@route", "--from", "0", "--to", "1"}, 2, "--output"},
        BadRun{"ClipNowhere", {"clip", "@route", "--from", "0", "--to", "1", "-o", "@dir/no/c.mp4"}, 1, "cannot"}),
    [](const ::testing::TestParamInfo<BadRun>& info) { return std::string(info.param.name); });

std::string Field(const std::string& out, const std::string& key) {
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(key + "\t")) return line.substr(key.size() + 1);
  }
  return {};
}

TEST(CliClip, PrintsWhatItWroteAndCutsTheRearFileToTheSameSeconds) {
  const std::string front = RouteRecording();
  const std::string rear =
      TestRecordings::Shared().Make("cli_export_rear.mp4", {"-d", "6", "-v", "96x64@15", "-a", "none", "--no-records"});
  const TempDir folder;
  const auto out = folder.path() / "incident.mp4";
  const CliResult result = RunCli({"clip", front, "--from", "1.5", "--to", "99", "-o", out.string(), "--rear", rear});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Field(result.out, "start"), "1.000");  // the key frame before 1.5 s
  EXPECT_EQ(Field(result.out, "end"), "6.000");    // the end of the recording
  EXPECT_EQ(Field(result.out, "output"), out.string());
  const auto rearOut = folder.path() / "incident_rear.mp4";
  EXPECT_EQ(Field(result.out, "rear_output"), rearOut.string());
  for (const auto& file : {out, rearOut}) {
    const ProgramResult probe =
        RunProgram({"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", file.string()});
    EXPECT_NEAR(std::atof(probe.out.c_str()), 5.0, 0.05) << file;
  }
  // The clip is a recording the tool reads like any other.
  const CliResult track = RunCli({"track", out.string()});
  EXPECT_EQ(track.exitCode, 0) << track.err;
  EXPECT_TRUE(track.out.starts_with("duration\t5\t")) << track.out.substr(0, 60);
}

TEST(CliClip, AFailedRearClipTakesTheFrontClipAway) {
  const TempDir folder;
  const auto out = folder.path() / "incident.mp4";
  const CliResult result =
      RunCli({"clip", RouteRecording(), "--from", "0", "--to", "2", "-o", out.string(), "--rear",
              TestRecordings::Shared().OneCameraAvi(), "--rear-output", (folder.path() / "rear.mp4").string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("rear"), std::string::npos) << result.err;
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// --one-file: the rear file's video as the clip's second video stream, one file written.
TEST(CliClip, OneFileHoldsBothCameras) {
  const std::string rear =
      TestRecordings::Shared().Make("cli_export_rear.mp4", {"-d", "6", "-v", "96x64@15", "-a", "none", "--no-records"});
  const TempDir folder;
  const auto out = folder.path() / "both.mp4";
  const std::string front =
      TestRecordings::Shared().Make("cli_export_front.mp4", {"-d", "6", "-v", "160x120@15", "-a", "aac"});
  const CliResult result =
      RunCli({"clip", front, "--from", "1.5", "--to", "4", "-o", out.string(), "--rear", rear, "--one-file"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Field(result.out, "start"), "1.000");
  EXPECT_EQ(Field(result.out, "rear_output"), "");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
  const ProgramResult probe = RunProgram(
      {"ffprobe", "-v", "error", "-show_entries", "stream=codec_type,width", "-of", "csv=p=0", out.string()});
  EXPECT_EQ(probe.out, "video,160\nvideo,96\naudio\nsubtitle,N/A\n");
  // Without a rear file there is no second camera to put in.
  const CliResult alone =
      RunCli({"clip", RouteRecording(), "--from", "0", "--to", "1", "-o", out.string(), "--one-file"});
  EXPECT_EQ(alone.exitCode, 2);
  EXPECT_NE(alone.err.find("--rear"), std::string::npos) << alone.err;
}

// --next: a --to past the end goes on into the next recording of the trip.
TEST(CliClip, JoinsTheNextRecording) {
  const std::vector<std::string> args = {"-d", "6", "-v", "160x120@15", "-a", "aac"};
  const std::string first = TestRecordings::Shared().Make("cli_export_front.mp4", args);
  const std::string next = TestRecordings::Shared().Make("cli_export_next.mp4",
                                                         {"-d", "4", "-v", "160x120@15", "-a", "aac", "--lat", "48.5"});
  const TempDir folder;
  const auto out = folder.path() / "joined.mp4";
  const CliResult result = RunCli({"clip", first, "--from", "4.5", "--to", "8", "-o", out.string(), "--next", next});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Field(result.out, "start"), "4.000");
  EXPECT_EQ(Field(result.out, "end"), "8.000");
  EXPECT_EQ(Field(result.out, "joined"), next);
  const CliResult track = RunCli({"track", out.string()});
  EXPECT_TRUE(track.out.starts_with("duration\t4\t")) << track.out.substr(0, 60);
  // --next-rear only for the rear file of a two-file recording that is joined.
  const CliResult alone = RunCli({"clip", first, "--from", "4", "--to", "8", "-o", out.string(), "--next-rear", next});
  EXPECT_EQ(alone.exitCode, 2);
  EXPECT_NE(alone.err.find("--next-rear needs"), std::string::npos) << alone.err;
}

std::string RearRecording(const char* name, const char* seconds, const char* codec = "h264") {
  return TestRecordings::Shared().Make(
      name, {"-d", seconds, "-v", "96x64@15", "-a", "none", "--codec", codec, "--no-records"});
}

// A two-file recording joined with the next: front and rear each go on into their next file,
// or the front alone when the next recording has no rear file, which is said.
TEST(CliClip, JoinsBothCamerasOfATwoFileRecording) {
  const std::string front =
      TestRecordings::Shared().Make("cli_export_front.mp4", {"-d", "6", "-v", "160x120@15", "-a", "aac"});
  const std::string next = TestRecordings::Shared().Make("cli_export_next.mp4",
                                                         {"-d", "4", "-v", "160x120@15", "-a", "aac", "--lat", "48.5"});
  const std::string rear = RearRecording("cli_export_join_rear.mp4", "6");
  const std::string nextRear = RearRecording("cli_export_next_rear.mp4", "4");
  const TempDir folder;
  const auto out = folder.path() / "joined.mp4";
  const auto rearOut = folder.path() / "joined_rear.mp4";
  const auto duration = [](const std::filesystem::path& file) {
    const ProgramResult probe =
        RunProgram({"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", file.string()});
    return std::atof(probe.out.c_str());
  };
  CliResult result = RunCli({"clip", front, "--from", "4.5", "--to", "8", "-o", out.string(), "--rear", rear, "--next",
                             next, "--next-rear", nextRear});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Field(result.out, "joined"), next);
  EXPECT_EQ(Field(result.out, "rear_output"), rearOut.string());
  EXPECT_EQ(Field(result.out, "rear_joined"), nextRear);
  EXPECT_NEAR(duration(out), 4.0, 0.1);
  EXPECT_NEAR(duration(rearOut), 4.0, 0.1);
  result = RunCli({"clip", front, "--from", "4.5", "--to", "8", "-o", out.string(), "--rear", rear, "--next", next});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Field(result.out, "joined"), next);
  EXPECT_EQ(Field(result.out, "rear_joined"), "");
  EXPECT_NE(result.err.find("rear camera's video ends with this one"), std::string::npos) << result.err;
  EXPECT_NEAR(duration(rearOut), 2.0, 0.1);
  // One file with both cameras, both joined.
  std::filesystem::remove_all(folder.path());
  std::filesystem::create_directories(folder.path());
  result = RunCli({"clip", front, "--from", "4.5", "--to", "8", "-o", out.string(), "--rear", rear, "--one-file",
                   "--next", next, "--next-rear", nextRear});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Field(result.out, "rear_joined"), nextRear);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
  const ProgramResult probe = RunProgram({"ffprobe", "-v", "error", "-select_streams", "v:1", "-count_packets",
                                          "-show_entries", "stream=nb_read_packets", "-of", "csv=p=0", out.string()});
  EXPECT_EQ(probe.out, "60\n");  // 2 s of the rear file and 2 s of the next one's, at 15 a second
}

// A next recording (or its rear file) coded otherwise than this one's: refused, nothing written.
struct JoinRefusal {
  const char* name;
  bool twoFile;
  const char* message;
};
void PrintTo(const JoinRefusal& c, std::ostream* out) { *out << c.name; }

class CliClipJoinRefuses : public ::testing::TestWithParam<JoinRefusal> {};

TEST_P(CliClipJoinRefuses, WithItsMessageAndNoFile) {
  const JoinRefusal& c = GetParam();
  const std::string front =
      TestRecordings::Shared().Make("cli_export_front.mp4", {"-d", "6", "-v", "160x120@15", "-a", "aac"});
  const TempDir folder;
  std::vector<std::string> args = {"clip", front, "--from", "4", "--to", "8", "-o", (folder.path() / "c.mp4").string()};
  if (c.twoFile) {
    const std::string next = TestRecordings::Shared().Make(
        "cli_export_next.mp4", {"-d", "4", "-v", "160x120@15", "-a", "aac", "--lat", "48.5"});
    args.insert(args.end(), {"--rear", RearRecording("cli_export_join_rear.mp4", "6"), "--next", next, "--next-rear",
                             RearRecording("cli_export_next_rear_mjpeg.mp4", "4", "mjpeg")});
  } else {
    args.insert(args.end(), {"--next", TestRecordings::Shared().Make(
                                           "cli_export_next_mjpeg.mp4",
                                           {"-d", "4", "-v", "160x120@15", "-a", "aac", "--codec", "mjpeg"})});
  }
  const CliResult result = RunCli(args);
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliClipJoinRefuses,
    ::testing::Values(JoinRefusal{"NextOfAnotherCodec", false, "the next recording's video is coded otherwise"},
                      JoinRefusal{"NextRearOfAnotherCodec", true,
                                  "the rear camera's file: the next recording's video is coded otherwise"}),
    [](const ::testing::TestParamInfo<JoinRefusal>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vizo::test
