// The route exports checked against what other programs make of them: the GPX against the
// published GPX 1.1 schema and read back by GPSBabel, the KML read back by GPSBabel, the CSV
// row by row against the track; and the one rule for the fixes all of them leave out.

#include <gtest/gtest.h>
#include <rapidxml.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MemoryRecordSource.h"
#include "NmeaSentence.h"
#include "drivedata/RouteFixes.h"
#include "drivedata/SensorRecord.h"
#include "drivedata/SensorTrackBuilder.h"
#include "drivedata/TrackExport.h"
#include "platform/NumText.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace vizo {
namespace {

using test::CMemoryRecordSource;
using test::WithNmeaChecksum;

// The 146 fixes of a chartplotter's capture, one a second, with G lines between them.
SensorTrack CaptureTrack() {
  std::ifstream in(std::string(VIZO_DRIVEDATA_TESTDATA) + "/bundg_zeus_9.log");
  std::vector<test::MemoryRecord> records;
  std::uint32_t second = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("$GPRMC", 0) != 0) continue;
    records.push_back({line, 1000 * second});
    records.push_back({"x -012[fff4] y +003[0003] z +256[0100]", 1000 * second + 500});
    ++second;
  }
  CMemoryRecordSource source(std::move(records));
  return BuildSensorTrack(source, static_cast<int>(second));
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

// GPSBabel's unicsv lines of a file (the header first).
std::vector<std::string> BabelRows(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"gpsbabel"};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.insert(argv.end(), {"-o", "unicsv", "-F", "-"});
  const test::ProgramResult result = test::RunProgram(argv);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  std::vector<std::string> rows = Split(result.out, '\n');
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  for (std::string& row : rows) {
    if (!row.empty() && row.back() == '\r') row.pop_back();
  }
  return rows;
}

// The GPX file is valid against the schema, and GPSBabel reads back every point of the line
// (with its time to the millisecond when withTimes).
void ExpectGpxReadBack(const std::filesystem::path& file, const std::vector<RouteFix>& line, bool withTimes) {
  const test::ProgramResult lint = test::RunProgram(
      {"xmllint", "--noout", "--schema", std::string(VIZO_DRIVEDATA_TESTDATA) + "/gpx11.xsd", file.string()});
  EXPECT_EQ(lint.exitCode, 0) << lint.err;
  const std::vector<std::string> rows = BabelRows({"-t", "-i", "gpx", "-f", file.string()});
  ASSERT_EQ(rows.size(), line.size() + 1) << rows.front();
  const std::vector<std::string> header = Split(rows.front(), ',');
  const auto column = [&](const char* name) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  for (std::size_t i = 0; i < line.size(); ++i) {
    const std::vector<std::string> row = Split(rows[i + 1], ',');
    ASSERT_LT(column("Longitude"), row.size());
    EXPECT_NEAR(std::atof(row[column("Latitude")].c_str()), line[i].latitude, 1e-6) << rows[i + 1];
    EXPECT_NEAR(std::atof(row[column("Longitude")].c_str()), line[i].longitude, 1e-6) << rows[i + 1];
    if (!withTimes) continue;
    // GPSBabel keeps the fraction of the second ("12:00:03.400"; none at a whole second).
    ASSERT_LT(column("Time"), row.size()) << rows.front();
    int hour = -1;
    int minute = -1;
    double second = -1.0;
    ASSERT_EQ(std::sscanf(row[column("Time")].c_str(), "%d:%d:%lf", &hour, &minute, &second), 3) << rows[i + 1];
    EXPECT_NEAR(second, line[i].time.second + line[i].time.millisecond / 1000.0, 1e-6) << rows[i + 1];
  }
}

TEST(RouteFixes, LeavesOutRowsTheMapWouldNotFollowAndImpossibleOnes) {
  SensorTrack track;
  track.duration = 6;
  track.positions = {{37.5, 127.0}, {0.0, 0.0},    {0.0, 127.0},   {1e9, 127.0},
                     {37.5, 181.0}, {37.5, 127.1}, {-37.5, -127.0}};
  track.speeds = {10, 10, 10, 10, 10, 501, 20};
  int dropped = -1;
  const std::vector<RouteFix> fixes = RouteFixes(track, &dropped);
  ASSERT_EQ(fixes.size(), 2u);
  EXPECT_EQ(fixes[0].second, 0);
  EXPECT_EQ(fixes[1].second, 6);
  EXPECT_EQ(fixes[1].speed, 20);
  // Second 1 has no fix at all; 2 (on the meridian only), 3, 4 and 5 (too fast) are bad rows.
  EXPECT_EQ(dropped, 4);
  std::ostringstream gpx;
  std::ostringstream kml;
  std::ostringstream csv;
  EXPECT_EQ(WriteGpx(gpx, track), 4);
  EXPECT_EQ(WriteKml(kml, track, "x"), 4);
  EXPECT_EQ(WriteCsv(csv, track), 4);
}

TEST(WriteGpx, ValidAgainstTheSchemaAndReadBackByGpsBabel) {
  const SensorTrack track = CaptureTrack();
  const test::TempDir folder;
  const auto file = folder.WriteFile("route.gpx", TrackExportText(track, TrackFormat::kGpx, "route"));
  const std::vector<RouteFix> fixes = RouteFixes(track);
  ASSERT_EQ(fixes.size(), 146u);
  ExpectGpxReadBack(file, fixes, false);
}

// GPX longitudes stop short of 180: the meridian is written as -180, and the document stays valid.
TEST(WriteGpx, LongitudeOneEightyIsWrittenAsMinusOneEighty) {
  SensorTrack track;
  track.duration = 1;
  track.positions = {{-16.5, 180.0}, {-16.5, -179.9}};
  track.speeds = {40, 40};
  const std::string gpx = TrackExportText(track, TrackFormat::kGpx, "");
  EXPECT_NE(gpx.find("lat=\"-16.5000000\" lon=\"-180.0000000\""), std::string::npos) << gpx;
  EXPECT_EQ(gpx.find("lon=\"180.0000000\""), std::string::npos);
  const test::TempDir folder;
  const auto file = folder.WriteFile("meridian.gpx", gpx);
  EXPECT_EQ(test::RunProgram(
                {"xmllint", "--noout", "--schema", std::string(VIZO_DRIVEDATA_TESTDATA) + "/gpx11.xsd", file.string()})
                .exitCode,
            0);
}

TEST(WriteKml, LineAndBothEndsReadBackByGpsBabel) {
  const SensorTrack track = CaptureTrack();
  const std::vector<RouteFix> fixes = RouteFixes(track);
  const test::TempDir folder;
  const auto file = folder.WriteFile("route.kml", TrackExportText(track, TrackFormat::kKml, "Drive <A&B> \"1\""));
  std::string text = TrackExportText(track, TrackFormat::kKml, "Drive <A&B> \"1\"");
  rapidxml::xml_document<> document;
  ASSERT_NO_THROW(document.parse<0>(text.data()));
  const auto* name = document.first_node("kml")->first_node("Document")->first_node("name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::string(name->value()), "Drive <A&B> \"1\"");  // escaped in the file, read back whole

  // The placemarks as waypoints, with their times.
  const std::vector<std::string> marks = BabelRows({"-i", "kml", "-f", file.string()});
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_NE(marks[1].find("\"Start\""), std::string::npos) << marks[1];
  EXPECT_NE(marks[1].find("2018/08/20,09:47:37"), std::string::npos) << marks[1];
  EXPECT_NE(marks[2].find("\"End\""), std::string::npos) << marks[2];
  EXPECT_NE(marks[1].find(FormatFixed(fixes.front().latitude, 6)), std::string::npos) << marks[1];
  EXPECT_NE(marks[2].find(FormatFixed(fixes.back().longitude, 6)), std::string::npos) << marks[2];
  // The line as a track of every fix.
  const std::vector<std::string> line = BabelRows({"-t", "-i", "kml", "-f", file.string()});
  ASSERT_EQ(line.size(), fixes.size() + 1);
  EXPECT_NE(line[1].find(FormatFixed(fixes.front().latitude, 6)), std::string::npos) << line[1];
  EXPECT_NE(line.back().find(FormatFixed(fixes.back().latitude, 6)), std::string::npos) << line.back();
}

// Each row is the track's second: G and speed always, times and position when it has a fix.
TEST(WriteCsv, EveryRowIsTheTracksSecond) {
  const char* oldZone = std::getenv("TZ");
  const std::string saved = oldZone ? oldZone : "";
  setenv("TZ", "Asia/Seoul", 1);
  tzset();
  CMemoryRecordSource source({{WithNmeaChecksum("$GPRMC,235959,A,3733.5,N,12701.25,E,10.0,0.0,311223,,,A"), 300},
                              {"x -012[fff4] y +003[0003] z +256[0100]", 1200},
                              {WithNmeaChecksum("$GPRMC,000001,A,3733.6,N,12701.30,E,20.0,0.0,010124,,,A"), 2200}});
  const SensorTrack track = BuildSensorTrack(source, 3);
  const std::string csv = TrackExportText(track, TrackFormat::kCsv, "");
  if (oldZone) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();

  std::vector<std::string> lines = Split(csv, '\n');
  ASSERT_EQ(lines.back(), "");
  lines.pop_back();
  ASSERT_EQ(lines.size(), 5u);  // the header and seconds 0 ... 3
  for (std::string& line : lines) {
    ASSERT_TRUE(line.ends_with('\r')) << line;  // CRLF
    line.pop_back();
  }
  EXPECT_EQ(lines[0], "second,utc_time,local_time,latitude,longitude,speed_kmh,g_x,g_y,g_z");
  // The fix just before midnight UTC is the next morning in Seoul, and a new year there.
  EXPECT_EQ(lines[1], "0,2023-12-31T23:59:59Z,2024-01-01T08:59:59+09:00,37.5583333,127.0208333,18,0,0,0");
  EXPECT_EQ(lines[2], "1,,,,,18,-3,0,64");
  EXPECT_EQ(lines[3], "2,2024-01-01T00:00:01Z,2024-01-01T09:00:01+09:00,37.5600000,127.0216667,37,0,0,0");
  for (int second = 0; second <= track.duration; ++second) {
    const std::vector<std::string> row = Split(lines[static_cast<std::size_t>(second) + 1], ',');
    ASSERT_EQ(row.size(), 9u);
    const SensorSample sample = track.SampleAt(second);
    EXPECT_EQ(row[5], FormatInt(sample.speed));
    EXPECT_EQ(row[6] + ',' + row[7] + ',' + row[8],
              FormatInt(sample.g.x) + ',' + FormatInt(sample.g.y) + ',' + FormatInt(sample.g.z));
  }
}

// A drive of a camera that takes five fixes a second: the plain sentence of each second's
// first fix, and every fix tagged at its own time.
constexpr int kFineSeconds = 20;
constexpr int kFinePerSecond = 5;

std::string FineRmc(int fix, const char* lat = nullptr) {
  char time[40];
  std::snprintf(time, sizeof time, "1200%02d.%02d", fix / kFinePerSecond, fix % kFinePerSecond * 20);
  char position[96];
  std::snprintf(position, sizeof position, "%s,N,%09.4f,E", lat ? lat : FormatFixed(3730.0 + fix * 0.001, 4).c_str(),
                12700.0 + fix * 0.002);
  return WithNmeaChecksum(std::string("$GPRMC,") + time + ",A," + position + ",10.5,0.0,010120,,,A");
}

SensorTrack FineTrack(const std::vector<std::pair<int, const char*>>& latitudes = {}) {
  std::vector<test::MemoryRecord> records;
  for (int fix = 0; fix < kFineSeconds * kFinePerSecond; ++fix) {
    const auto ms = static_cast<std::uint32_t>(fix * 1000 / kFinePerSecond);
    const char* lat = nullptr;
    for (const auto& [at, text] : latitudes) lat = at == fix ? text : lat;
    if (fix % kFinePerSecond == 0) records.push_back({FineRmc(fix, lat), ms});
    records.push_back({std::string(kFineFixTag) + FineRmc(fix, lat), ms});
  }
  CMemoryRecordSource source(std::move(records));
  return BuildSensorTrack(source, kFineSeconds);
}

TEST(RouteLine, EveryFineFixInTheSecondItLiesIn) {
  const SensorTrack track = FineTrack();
  const std::vector<RouteFix> line = RouteLine(track);
  ASSERT_EQ(line.size(), static_cast<std::size_t>(kFineSeconds * kFinePerSecond));
  for (std::size_t i = 0; i < line.size(); ++i) {
    EXPECT_EQ(line[i].second, static_cast<int>(i) / kFinePerSecond) << i;
    EXPECT_EQ(line[i].time.millisecond, i % kFinePerSecond * 200) << i;
    EXPECT_NEAR(line[i].speed, 10.5 * 1.852, 1e-9);
  }
  // The rows, and so the CSV, keep one fix a second; a track of the rows alone is its own line.
  EXPECT_EQ(RouteFixes(track).size(), static_cast<std::size_t>(kFineSeconds));
  SensorTrack rows = track;
  rows.fineFixes.clear();
  EXPECT_EQ(RouteLine(rows).size(), static_cast<std::size_t>(kFineSeconds));
  std::vector<std::string> csv = Split(TrackExportText(track, TrackFormat::kCsv, ""), '\n');
  EXPECT_EQ(csv.size(), static_cast<std::size_t>(kFineSeconds) + 3);  // header, 0 ... 20, the last line end
}

TEST(RouteLine, LeavesOutFineFixesByTheRuleOfTheRows) {
  int dropped = -1;
  const SensorTrack track = FineTrack({{3, "0000.0000"}, {7, "9130.0000"}});
  const std::vector<RouteFix> line = RouteLine(track, &dropped);
  // A latitude of 0 is no fix the map follows; 91 degrees is no fix at all, so the track never
  // kept it.
  EXPECT_EQ(line.size(), static_cast<std::size_t>(kFineSeconds * kFinePerSecond) - 2);
  EXPECT_EQ(dropped, 1);
  std::ostringstream gpx;
  EXPECT_EQ(WriteGpx(gpx, track), 1);
}

TEST(WriteGpx, FineFixesWithTheirMillisecondsValidAndReadBackByGpsBabel) {
  const SensorTrack track = FineTrack();
  const std::string gpx = TrackExportText(track, TrackFormat::kGpx, "");
  EXPECT_NE(gpx.find("<time>2020-01-01T12:00:03.400Z</time>"), std::string::npos);
  const test::TempDir folder;
  const auto file = folder.WriteFile("fine.gpx", gpx);
  ExpectGpxReadBack(file, RouteLine(track), true);
}

TEST(WriteKml, FineFixesMakeTheLine) {
  const SensorTrack track = FineTrack();
  const test::TempDir folder;
  const auto file = folder.WriteFile("fine.kml", TrackExportText(track, TrackFormat::kKml, "fine"));
  const std::vector<std::string> line = BabelRows({"-t", "-i", "kml", "-f", file.string()});
  EXPECT_EQ(line.size(), RouteLine(track).size() + 1);
}

TEST(TrackFormatNamed, KnowsTheThreeInAnyCase) {
  EXPECT_EQ(TrackFormatNamed("GPX"), TrackFormat::kGpx);
  EXPECT_EQ(TrackFormatNamed("kml"), TrackFormat::kKml);
  EXPECT_EQ(TrackFormatNamed("Csv"), TrackFormat::kCsv);
  EXPECT_EQ(TrackFormatNamed("gpx "), std::nullopt);
  EXPECT_EQ(TrackFormatNamed(""), std::nullopt);
}

}  // namespace
}  // namespace vizo
