// The positions and G values of every camera family, read by our record reader and by
// ExifTool from the same test recordings: every fix and G sample must agree, and the sensor
// track the window shows must hold them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TestRecordings.h"
#include "drivedata/SensorTrackBuilder.h"
#include "player/FileFamily.h"
#include "player/NmeaSentences.h"
#include "player/RecordSource.h"
#include "support/CaseName.h"
#include "support/RunProgram.h"

extern char** environ;

namespace vizo {
namespace {

using test::TestRecordings;

struct FamilyCase {
  std::string recgenFamily;
  CameraFamily family;
  std::vector<std::string> place;  // where the drive starts (the sign of every hemisphere)
  std::string oracleFamily;        // the family whose file ExifTool reads (side files it cannot)
  double speedToKmh = 1.0;         // ExifTool's speed unit in km/h
  double gToOurs = 0.0;            // ExifTool's G value to g; 0: the family stores no G we read
};

const FamilyCase kCases[] = {
    {"novatek", CameraFamily::Novatek, {"--lat", "48.858370", "--lon", "2.294481"}, "novatek", 1.0, 1.0},
    {"novatek", CameraFamily::Novatek, {"--lat", "-33.856784", "--lon", "-70.651"}, "novatek", 1.0, 1.0},
    {"novatek-nvtk", CameraFamily::Novatek, {"--lat", "37.5016902", "--lon", "126.789332"}, "novatek-nvtk"},
    {"novatek-scan", CameraFamily::Novatek, {"--lat", "-37.81", "--lon", "144.96"}, "novatek-scan"},
    {"blackvue", CameraFamily::BlackVue, {"--lat", "37.5016902", "--lon", "126.789332"}, "blackvue", 1.0, 0.1},
    {"blackvue", CameraFamily::BlackVue, {"--lat", "40.7128", "--lon", "-74.006"}, "blackvue", 1.0, 0.1},
    {"blackvue-side", CameraFamily::BlackVue, {"--lat", "37.5016902", "--lon", "126.789332"}, "blackvue", 1.0, 0.1},
    {"garmin", CameraFamily::Garmin, {"--lat", "47.6062", "--lon", "-122.3321"}, "garmin", 1.609344},
    {"garmin", CameraFamily::Garmin, {"--lat", "-34.6037", "--lon", "-58.3816"}, "garmin", 1.609344},
    {"70mai", CameraFamily::SeventyMai, {"--lat", "31.2304", "--lon", "121.4737"}, "70mai"},
    {"70mai", CameraFamily::SeventyMai, {"--lat", "-22.9068", "--lon", "-43.1729"}, "70mai"},
    {"nmea", CameraFamily::NmeaText, {"--lat", "51.5074", "--lon", "-0.1278"}, "nmea"},
    {"thinkware", CameraFamily::NmeaText, {"--lat", "45.4978", "--lon", "-73.6169"}, "thinkware"},
};

constexpr int kSeconds = 5;

std::string FileName(const FamilyCase& c, const std::string& family) {
  std::string name = family;
  for (const std::string& v : c.place) name += "_" + v;
  return test::CaseName(0, name) + (family == "nmea" || family == "thinkware" ? ".mov" : ".mp4");
}

std::string MakeRecording(const FamilyCase& c, const std::string& family) {
  std::vector<std::string> args = {"-d",   std::to_string(kSeconds), "-a", "none",       "-v", "96x64@10", "--family",
                                   family, "--speed-from",           "20", "--speed-to", "90", "-g",       "2"};
  args.insert(args.end(), c.place.begin(), c.place.end());
  return TestRecordings::Shared().Make(FileName(c, family), args);
}

struct Fix {
  std::uint32_t timeMs = 0;
  double latitude = 0.0;
  double longitude = 0.0;
  double kmh = 0.0;
  std::int64_t utcSecond = -1;  // seconds since 1970, -1 without a time
};

struct G {
  double x, y, z;  // g
};

std::int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int era = y / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  return era * 146097LL + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

std::int64_t Seconds(const FixTime& t) {
  if (!t.IsValid()) return -1;
  return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

// "2026:12:15 08:15:01.00Z" to the second.
std::int64_t ExifSeconds(const std::string& text) {
  int y, mo, d, h, mi;
  double s;
  if (std::sscanf(text.c_str(), "%d:%d:%d %d:%d:%lf", &y, &mo, &d, &h, &mi, &s) != 6) return -1;
  return DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + static_cast<std::int64_t>(s);
}

// Every record our reader hands on, decoded again at full precision.
struct Reading {
  std::optional<CameraFamily> family;
  std::vector<Fix> fixes;
  std::vector<G> g;
  std::string problem;
};

Reading ReadOurs(const std::string& path) {
  Reading r;
  auto reader = OpenFamilyRecordReader(path, r.family);
  if (!reader) return r;
  std::string text;
  std::uint32_t timeMs = 0;
  while (reader->Next(text, timeMs)) {
    if (auto fix = ParseAnyRmc(text)) {
      r.fixes.push_back({timeMs, fix->latitude, fix->longitude, fix->speedKmh, Seconds(fix->utc)});
    } else {
      char sx, sy, sz;
      int x, y, z;
      EXPECT_EQ(std::sscanf(text.c_str(), "x %c%03d[%*x] y %c%03d[%*x] z %c%03d", &sx, &x, &sy, &y, &sz, &z), 6)
          << text;
      const auto value = [](char sign, int v) { return (sign == '-' ? -v : v) / 256.0; };
      r.g.push_back({value(sx, x), value(sy, y), value(sz, z)});
    }
  }
  r.problem = reader->Problem();
  return r;
}

// ExifTool's documents (one per sample or record), by number.
std::map<int, std::map<std::string, std::string>> ReadExifTool(const std::string& path) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    if (std::string(*e).rfind("TZ=", 0) != 0) env.emplace_back(*e);
  }
  env.emplace_back("TZ=UTC");  // it reads a movie's creation time as local time
  const test::ProgramResult run = test::RunProgram({"exiftool", "-ee", "-n", "-G3", "-args", path}, &env);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::map<int, std::map<std::string, std::string>> docs;
  std::istringstream lines(run.out);
  std::string line;
  while (std::getline(lines, line)) {
    int doc = 0;
    int used = 0;
    if (std::sscanf(line.c_str(), "-Doc%d:%n", &doc, &used) != 1 || used == 0) continue;
    const std::size_t eq = line.find('=', static_cast<std::size_t>(used));
    if (eq == std::string::npos) continue;
    docs[doc][line.substr(static_cast<std::size_t>(used), eq - static_cast<std::size_t>(used))] = line.substr(eq + 1);
  }
  return docs;
}

std::vector<double> Numbers(const std::string& text) {
  std::vector<double> values;
  const char* p = text.c_str();
  while (*p) {
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    if (end == p) {
      ++p;
      continue;
    }
    values.push_back(v);
    p = end;
  }
  return values;
}

class TelemetryFamilyTest : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(TelemetryFamilyTest, EveryFixAndGSampleAgreesWithExifTool) {
  const FamilyCase& c = GetParam();
  const std::string path = MakeRecording(c, c.recgenFamily);
  const std::string oraclePath = c.oracleFamily == c.recgenFamily ? path : MakeRecording(c, c.oracleFamily);

  const Reading ours = ReadOurs(path);
  ASSERT_EQ(ours.family, c.family) << path;
  EXPECT_EQ(ours.problem, "");

  std::vector<Fix> theirs;
  std::vector<G> theirG;
  for (const auto& [doc, tags] : ReadExifTool(oraclePath)) {
    if (tags.count("GPSLatitude") && tags.count("GPSLongitude")) {
      Fix f;
      f.latitude = std::stod(tags.at("GPSLatitude"));
      f.longitude = std::stod(tags.at("GPSLongitude"));
      f.kmh = tags.count("GPSSpeed") ? std::stod(tags.at("GPSSpeed")) * c.speedToKmh : 0.0;
      f.utcSecond = tags.count("GPSDateTime") ? ExifSeconds(tags.at("GPSDateTime")) : -1;
      theirs.push_back(f);
    }
    if (tags.count("Accelerometer")) {
      const std::vector<double> v = Numbers(tags.at("Accelerometer"));
      ASSERT_EQ(v.size(), 3u) << tags.at("Accelerometer");
      theirG.push_back({v[0] * c.gToOurs, v[1] * c.gToOurs, v[2] * c.gToOurs});
    }
  }

  ASSERT_EQ(theirs.size(), static_cast<std::size_t>(kSeconds)) << "ExifTool found no fix in " << oraclePath;
  ASSERT_EQ(ours.fixes.size(), theirs.size());
  for (std::size_t i = 0; i < theirs.size(); ++i) {
    SCOPED_TRACE("fix " + std::to_string(i));
    EXPECT_NEAR(ours.fixes[i].latitude, theirs[i].latitude, 1e-6);
    EXPECT_NEAR(ours.fixes[i].longitude, theirs[i].longitude, 1e-6);
    EXPECT_NEAR(ours.fixes[i].kmh, theirs[i].kmh, 0.1);
    EXPECT_EQ(ours.fixes[i].utcSecond, theirs[i].utcSecond);
    EXPECT_NE(ours.fixes[i].utcSecond, -1);
    EXPECT_EQ(ours.fixes[i].timeMs / 1000, i);  // one fix a second, in its own second
  }
  if (c.gToOurs == 0.0) {
    EXPECT_TRUE(ours.g.empty());
  } else {
    ASSERT_EQ(theirG.size(), static_cast<std::size_t>(kSeconds));
    ASSERT_EQ(ours.g.size(), theirG.size());
    for (std::size_t i = 0; i < theirG.size(); ++i) {
      SCOPED_TRACE("G sample " + std::to_string(i));
      EXPECT_NEAR(ours.g[i].x, theirG[i].x, 1.0 / 256);
      EXPECT_NEAR(ours.g[i].y, theirG[i].y, 1.0 / 256);
      EXPECT_NEAR(ours.g[i].z, theirG[i].z, 1.0 / 256);
    }
  }

  // The sensor track, built as the window builds it when the recording opens, holds every fix
  // in its second (positions to the ten-thousandth of a minute the track keeps).
  CRecordSource source(path);
  const SensorTrack track = BuildSensorTrack(source, kSeconds);
  EXPECT_TRUE(track.hasPositions);
  for (int s = 0; s < kSeconds; ++s) {
    SCOPED_TRACE("second " + std::to_string(s));
    const SensorSample row = track.SampleAt(s);
    EXPECT_NEAR(row.position.latitude, theirs[static_cast<std::size_t>(s)].latitude, 2e-6);
    EXPECT_NEAR(row.position.longitude, theirs[static_cast<std::size_t>(s)].longitude, 2e-6);
    EXPECT_NEAR(row.speed, theirs[static_cast<std::size_t>(s)].kmh, 1.0);
    EXPECT_EQ(Seconds(row.fixTime), theirs[static_cast<std::size_t>(s)].utcSecond);
    if (c.gToOurs != 0.0) {
      // The track's G unit is a quarter of the line's 1/256 g.
      EXPECT_NEAR(row.g.z, theirG[static_cast<std::size_t>(s)].z * 64.0, 1.0);
    }
  }
  EXPECT_EQ(ProbeFileFamily(path), c.family);
}

INSTANTIATE_TEST_SUITE_P(Families, TelemetryFamilyTest, ::testing::ValuesIn(kCases),
                         test::NameBy([](const FamilyCase& c) {
                           return c.recgenFamily + " " + test::JoinCase(c.place);
                         }));

}  // namespace
}  // namespace vizo
