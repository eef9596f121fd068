#include <gtest/gtest.h>

#include <sstream>

#include "TestRecordings.h"
#include "drivedata/FixDistance.h"
#include "platform/NumText.h"
#include "platform/RecordingLimits.h"
#include "support/CliRunner.h"
#include "support/FileBytes.h"
#include "support/RunProgram.h"

namespace vizo::test {
namespace {

// A three-second two-camera recording whose text track holds two fixes, a fix with a void
// status and a G line, at known times.
std::string KnownRecording() {
  TestRecordings& recordings = TestRecordings::Shared();
  const std::string records =
      recordings.WriteFile("cli_track_checked.records",
                           "0\t$GPRMC,081500.000,A,3730.1014,N,12647.3599,E,10.0,90.0,151226,,,A*6A\n"
                           "400\tx -012[fff4] y +003[0003] z +256[0100]\n"
                           "1000\t$GPRMC,081501.000,A,3730.1020,N,12647.3700,E,20.0,90.0,151226,,,A*6D\n"
                           "2000\t$GPRMC,081502.000,V,3730.1030,N,12647.3800,E,30.0,90.0,151226,,,A*76\n");
  return recordings.Make("cli_track_checked.mp4",
                         {"-d", "3", "-v", "160x120@15", "96x64@15", "-a", "none", "-r", records});
}

TEST(CliTrack, ReadsTheRecordsThroughThePlayer) {
  const CliResult result = RunCli({"track", KnownRecording()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto lines = Lines(result.out);
  ASSERT_EQ(lines.size(), 5u);  // the summary, then seconds 0 ... 3 of the player's duration
  const double metres = FixDistance(37 + 30.1014 / 60, 126 + 47.3599 / 60, 37 + 30.1020 / 60, 126 + 47.3700 / 60);
  EXPECT_EQ(lines[0], "duration\t3\tdistance_m\t" + FormatFixed(metres, 3) +
                          "\taverage_kmh\t27\tmaximum_kmh\t37\thas_positions\t1");
  EXPECT_EQ(lines[1].substr(0, lines[1].find("\t37.")), "0\t-3\t0\t64");  // G in the track's scaled unit
  EXPECT_NE(lines[1].find("\t37.501690\t126.789332\t"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[1].substr(lines[1].rfind('\t')), "\t18");  // 10 knots
  EXPECT_EQ(lines[2].substr(lines[2].rfind('\t')), "\t37");  // 20 knots
}

TEST(CliTrack, GpxHasOnePointPerFix) {
  const CliResult result = RunCli({"gpx", KnownRecording()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::size_t points = 0;
  for (std::size_t at = 0; (at = result.out.find("<trkpt ", at)) != std::string::npos; ++at) ++points;
  EXPECT_EQ(points, 2u);
  EXPECT_NE(result.out.find("<time>2026-12-15T08:15:01"), std::string::npos);
  EXPECT_EQ(result.out.rfind("</gpx>"), result.out.size() - 7);
}

// A recording whose headers claim it lasts over eleven days (the movie header says
// 1,000,000,000 ms, every track the longest its 32-bit field holds), though it holds three
// seconds: the track stops at the longest recording there can be.
TEST(CliTrack, ALyingLengthDoesNotSizeTheTrack) {
  TestRecordings& recordings = TestRecordings::Shared();
  std::string bytes = ReadBytes(recordings.Make("cli_track_quiet.mp4", {"-d", "3", "-v", "160x120@15", "-a", "none"}));
  const auto put32 = [&](std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
  };
  // Version 0 headers: the duration follows the box name, flags, two dates and the time scale.
  constexpr std::size_t kDurationOffset = 4 + 4 + 4 + 4 + 4;
  put32(bytes.find("mvhd") + kDurationOffset, 1000000000u);
  for (std::size_t at = 0; (at = bytes.find("mdhd", at)) != std::string::npos; ++at) {
    put32(at + kDurationOffset, 0xFFFFFFFFu);
  }
  const std::string lying = recordings.WriteFile("cli_track_lying.mp4", bytes);
  ASSERT_NE(RunCli({"probe", lying}).out.find("duration_ms\t1000000000\n"), std::string::npos);  // the lie holds
  const CliResult result = RunCli({"track", lying});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(result.out.starts_with("duration\t" + std::to_string(kMaxRecordingSeconds) + "\t"))
      << result.out.substr(0, 80);
  EXPECT_EQ(Lines(result.out).size(), static_cast<std::size_t>(kMaxRecordingSeconds) + 2);
}

// Fixes no car can give are left out of the track itself, so `track`, `gpx` and the window
// show the same drive: no jump across the globe, no speed beyond any car.
TEST(CliTrack, TrackAndGpxAgreeOnImpossibleFixes) {
  TestRecordings& recordings = TestRecordings::Shared();
  const std::string records =
      recordings.WriteFile("cli_track_impossible.records",
                           "0\t$GPRMC,081500.000,A,3730.1014,N,12647.3599,E,10.0,90.0,151226,,,A*6A\n"
                           "1000\t$GPRMC,081501.000,A,100000000000.0,N,12647.3599,E,10.0,90.0,151226,,,A*59\n"
                           "2000\t$GPRMC,081502.000,A,3730.1014,S,12647.3599,W,10.0,90.0,151226,,,A*67\n"
                           "3000\t$GPRMC,081503.000,A,3730.1014,N,12647.3599,E,1159588000.0,90.0,151226,,,A*61\n"
                           "4000\t$GPRMC,081504.000,A,3730.1014,N,12647.3599,E,10.0,90.0,151226,,,A*00\n");
  const std::string path =
      recordings.Make("cli_track_impossible.mp4", {"-d", "5", "-v", "96x64@10", "-a", "none", "-r", records});
  const CliResult track = RunCli({"track", path});
  ASSERT_EQ(track.exitCode, 0) << track.err;
  const auto lines = Lines(track.out);
  ASSERT_EQ(lines.size(), 7u);
  // Only the fixes of seconds 0 and 2 are real; the leg between them (13,000 km in two
  // seconds) is no distance driven.
  EXPECT_EQ(lines[0], "duration\t5\tdistance_m\t0.000\taverage_kmh\t18\tmaximum_kmh\t18\thas_positions\t1");
  int fixes = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) fixes += lines[i].find("\t0.000000\t0.000000\t") == std::string::npos;
  EXPECT_EQ(fixes, 2) << track.out;

  const CliResult gpx = RunCli({"gpx", path});
  ASSERT_EQ(gpx.exitCode, 0) << gpx.err;
  std::size_t points = 0;
  for (std::size_t at = 0; (at = gpx.out.find("<trkpt ", at)) != std::string::npos; ++at) ++points;
  EXPECT_EQ(points, 2u);
  EXPECT_EQ(gpx.err, "");
}

// A recording that plays but whose records break off says so on standard error.
TEST(CliTrack, SaysWhenRecordsCannotBeRead) {
  const std::string cut = TestRecordings::Shared().CutAfterIndex();
  const CliResult result = RunCli({"track", cut});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.err.find(cut + ": its sensor records end early: the file ends before record"), std::string::npos)
      << result.err;
  const CliResult whole = RunCli({"track", KnownRecording()});
  EXPECT_EQ(whole.err, "");
}

TEST(CliTrack, ExitCodes) {
  EXPECT_EQ(RunCli({"track", "/nonexistent.mp4"}).exitCode, 2);
  EXPECT_EQ(RunCli({"gpx"}).exitCode, 2);
  const std::string junk = TestRecordings::Shared().WriteFile("cli_track_junk.mp4", std::string(5000, 'j'));
  EXPECT_EQ(RunCli({"track", junk}).exitCode, 1);
}

}  // namespace
}  // namespace vizo::test
