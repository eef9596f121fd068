// The positions and G values of every camera family, read by our record reader and by
// ExifTool from the same test recordings: every fix and G sample must agree, and the sensor
// track the window shows must hold them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TestRecordings.h"
#include "drivedata/SensorRecord.h"
#include "drivedata/SensorTrackBuilder.h"
#include "player/FileFamily.h"
#include "player/NmeaSentences.h"
#include "player/RecordSource.h"
#include "support/CaseName.h"
#include "support/FileBytes.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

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
  int fixesPerSecond = 1;          // the camera's fixes a second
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
    // Dated by the movie's start, as ExifTool dates them; ExifTool gives their speed in km/h.
    {"garmin-pndm", CameraFamily::Garmin, {"--lat", "-33.8688", "--lon", "151.2093"}, "garmin-pndm"},
    {"70mai", CameraFamily::SeventyMai, {"--lat", "31.2304", "--lon", "121.4737"}, "70mai"},
    {"70mai", CameraFamily::SeventyMai, {"--lat", "-22.9068", "--lon", "-43.1729"}, "70mai"},
    {"nmea", CameraFamily::NmeaText, {"--lat", "51.5074", "--lon", "-0.1278"}, "nmea"},
    {"nmea", CameraFamily::NmeaText, {"--lat", "-41.2865", "--lon", "174.7762"}, "nmea", 1.0, 0.0, 5},
    {"blackvue", CameraFamily::BlackVue, {"--lat", "35.6762", "--lon", "139.6503"}, "blackvue", 1.0, 0.1, 10},
    // GGA gives no speed and no date: the date is the movie's, and ExifTool dates it the same way.
    {"nmea-gga", CameraFamily::NmeaText, {"--lat", "-1.2921", "--lon", "36.8219"}, "nmea-gga"},
    {"thinkware", CameraFamily::NmeaText, {"--lat", "45.4978", "--lon", "-73.6169"}, "thinkware"},
};

constexpr int kSeconds = 5;

std::string FileName(const FamilyCase& c, const std::string& family) {
  std::string name = family + "_" + std::to_string(c.fixesPerSecond);
  for (const std::string& v : c.place) name += "_" + v;
  const bool textTrack = family.starts_with("nmea") || family == "thinkware" || family == "garmin-pndm";
  return test::CaseName(0, name) + (textTrack ? ".mov" : ".mp4");
}

std::string MakeRecording(const FamilyCase& c, const std::string& family) {
  std::vector<std::string> args = {"-d",   std::to_string(kSeconds), "-a", "none",       "-v", "96x64@10", "--family",
                                   family, "--speed-from",           "20", "--speed-to", "90", "-g",       "2"};
  args.insert(args.end(), c.place.begin(), c.place.end());
  if (c.fixesPerSecond > 1) args.insert(args.end(), {"--fixes-per-second", std::to_string(c.fixesPerSecond)});
  return TestRecordings::Shared().Make(FileName(c, family), args);
}

struct Fix {
  std::uint32_t timeMs = 0;
  double latitude = 0.0;
  double longitude = 0.0;
  double kmh = 0.0;
  std::int64_t utcSecond = -1;  // seconds since 1970, -1 without a time
  int utcMs = -1;               // its milliseconds, -1 when the time gave none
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

// "2026:12:15 08:15:01.20Z" to the second, and its milliseconds when it has a fraction.
std::int64_t ExifSeconds(const std::string& text, int* ms = nullptr) {
  int y, mo, d, h, mi;
  double s;
  if (std::sscanf(text.c_str(), "%d:%d:%d %d:%d:%lf", &y, &mo, &d, &h, &mi, &s) != 6) return -1;
  if (ms && text.find('.') != std::string::npos) *ms = static_cast<int>(std::lround(s * 1000.0)) % 1000;
  return DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + static_cast<std::int64_t>(s);
}

Fix FixOf(std::uint32_t timeMs, double latitude, double longitude, double kmh, const FixTime& utc) {
  return {timeMs, latitude, longitude, kmh, Seconds(utc), utc.hasMillisecond ? utc.millisecond : -1};
}

// Every record our reader hands on, decoded again at full precision.
struct Reading {
  std::optional<CameraFamily> family;
  std::vector<Fix> fixes;  // the sentences the track's rows take, one a second
  std::vector<Fix> fine;   // every fix, when the camera takes several a second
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
      const bool fine = ClassifySensorRecord(text) == SensorRecordKind::kFineGps;
      (fine ? r.fine : r.fixes).push_back(FixOf(timeMs, fix->latitude, fix->longitude, fix->speedKmh, fix->utc));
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
      f.utcSecond = tags.count("GPSDateTime") ? ExifSeconds(tags.at("GPSDateTime"), &f.utcMs) : -1;
      if (tags.count("SampleTime"))
        f.timeMs = static_cast<std::uint32_t>(std::lround(std::stod(tags.at("SampleTime")) * 1000));
      theirs.push_back(f);
    }
    if (tags.count("Accelerometer")) {
      const std::vector<double> v = Numbers(tags.at("Accelerometer"));
      ASSERT_EQ(v.size(), 3u) << tags.at("Accelerometer");
      theirG.push_back({v[0] * c.gToOurs, v[1] * c.gToOurs, v[2] * c.gToOurs});
    }
  }

  const auto perSecond = static_cast<std::size_t>(c.fixesPerSecond);
  ASSERT_EQ(theirs.size(), static_cast<std::size_t>(kSeconds) * perSecond) << "ExifTool found no fix in " << oraclePath;
  const auto expectSame = [&](const Fix& ours, const Fix& exif) {
    EXPECT_NEAR(ours.latitude, exif.latitude, 1e-6);
    EXPECT_NEAR(ours.longitude, exif.longitude, 1e-6);
    EXPECT_NEAR(ours.kmh, exif.kmh, 0.1);
    EXPECT_EQ(ours.utcSecond, exif.utcSecond);
    EXPECT_NE(ours.utcSecond, -1);
    if (exif.utcMs >= 0) {
      EXPECT_EQ(std::max(ours.utcMs, 0), exif.utcMs);  // a fraction ExifTool reads, we keep
    }
  };
  // The sentences of the rows: each second's first fix, in its own second.
  ASSERT_EQ(ours.fixes.size(), static_cast<std::size_t>(kSeconds));
  for (std::size_t i = 0; i < ours.fixes.size(); ++i) {
    SCOPED_TRACE("fix " + std::to_string(i));
    expectSame(ours.fixes[i], theirs[i * perSecond]);
    EXPECT_EQ(ours.fixes[i].timeMs / 1000, i);
  }
  // Every fix of a camera that takes several a second, at the time ExifTool gives it.
  ASSERT_EQ(ours.fine.size(), perSecond > 1 ? theirs.size() : 0u);
  for (std::size_t i = 0; i < ours.fine.size(); ++i) {
    SCOPED_TRACE("fine fix " + std::to_string(i));
    expectSame(ours.fine[i], theirs[i]);
    EXPECT_NEAR(ours.fine[i].timeMs, theirs[i].timeMs, 1.0);
    EXPECT_EQ(ours.fine[i].timeMs / 1000, i / perSecond);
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
    const Fix& first = theirs[static_cast<std::size_t>(s) * perSecond];
    EXPECT_NEAR(row.position.latitude, first.latitude, 2e-6);
    EXPECT_NEAR(row.position.longitude, first.longitude, 2e-6);
    EXPECT_NEAR(row.speed, first.kmh, 1.0);
    EXPECT_EQ(Seconds(row.fixTime), first.utcSecond);
    if (c.gToOurs != 0.0) {
      // The track's G unit is a quarter of the line's 1/256 g.
      EXPECT_NEAR(row.g.z, theirG[static_cast<std::size_t>(s)].z * 64.0, 1.0);
    }
  }
  // The track's fine fixes, which the map's line and GPX/KML draw: every fix ExifTool reads.
  ASSERT_EQ(track.fineFixes.size(), perSecond > 1 ? theirs.size() : 0u);
  for (std::size_t i = 0; i < track.fineFixes.size(); ++i) {
    SCOPED_TRACE("track's fine fix " + std::to_string(i));
    const FineFix& f = track.fineFixes[i];
    expectSame(FixOf(f.timeMs, f.latitude, f.longitude, f.speed, f.time), theirs[i]);
  }
  EXPECT_EQ(ProbeFileFamily(path), c.family);
}

INSTANTIATE_TEST_SUITE_P(Families, TelemetryFamilyTest, ::testing::ValuesIn(kCases),
                         test::NameBy([](const FamilyCase& c) {
                           const std::string rate =
                               c.fixesPerSecond > 1 ? " " + std::to_string(c.fixesPerSecond) + " a second" : "";
                           return c.recgenFamily + rate + " " + test::JoinCase(c.place);
                         }));

// Our own camera's records with GGA sentences: alone they give the positions (GGA has no
// speed, and this movie has no creation time to date them by); beside RMC sentences they
// change nothing.
TEST(TelemetryFamilyTest, OurCamerasGgaSentencesGivePositionsOnlyWithoutRmc) {
  const auto withChecksum = [](const std::string& body) {
    unsigned sum = 0;
    for (const char ch : body) sum ^= static_cast<unsigned char>(ch);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X", sum);
    return "$" + body + tail;
  };
  for (const bool withRmc : {false, true}) {
    SCOPED_TRACE(withRmc ? "RMC and GGA" : "GGA only");
    std::string lines;
    for (int s = 0; s < 3; ++s) {
      const std::string ms = std::to_string(s * 1000);
      const std::string time = "08150" + std::to_string(s) + ".00";
      if (withRmc)
        lines += ms + "\t" + withChecksum("GPRMC," + time + ",A,3730.0000,N,12700.0000,E,10.0,0.0,151226,,,A") + "\n";
      lines +=
          ms + "\t" +
          withChecksum("GPGGA," + time + ",373" + std::to_string(s) + ".5000,N,12647.3599,E,1,09,0.9,35.0,M,18.0,M,,") +
          "\n";
      lines += std::to_string(s * 1000 + 500) + "\tx +004[0004] y +000[0000] z +256[0100]\n";
    }
    const std::string name = withRmc ? "vizo_rmc_gga" : "vizo_gga";
    const std::string records = TestRecordings::Shared().WriteFile(name + ".txt", lines);
    const std::string path =
        TestRecordings::Shared().Make(name + ".mp4", {"-d", "3", "-a", "none", "-v", "96x64@10", "-r", records});
    std::optional<CameraFamily> family;
    EXPECT_TRUE(OpenFamilyRecordReader(path, family));
    EXPECT_EQ(family, CameraFamily::Vizo);
    CRecordSource source(path);
    const SensorTrack track = BuildSensorTrack(source, 3);
    for (int s = 0; s < 3; ++s) {
      SCOPED_TRACE(s);
      const SensorSample row = track.SampleAt(s);
      EXPECT_NEAR(row.position.latitude, withRmc ? 37.5 : 37.0 + (30.0 + s + 0.5) / 60.0, 2e-6);
      EXPECT_NEAR(row.position.longitude, withRmc ? 127.0 : 126.0 + 47.3599 / 60.0, 2e-6);
      EXPECT_EQ(row.speed, withRmc ? 18 : 0);
      EXPECT_EQ(row.fixTime.IsValid(), withRmc);
      EXPECT_EQ(row.g.x, 1);
    }
    EXPECT_TRUE(track.fineFixes.empty());
  }
}

// Damaged and lying files: each starts from a family's good recording, has its boxes or
// records changed, and must give exactly the fixes still readable, and say why when
// positions are missing.

using Bytes = std::string;

std::vector<std::size_t> FindAll(const Bytes& bytes, const Bytes& needle) {
  std::vector<std::size_t> at;
  for (std::size_t p = bytes.find(needle); p != Bytes::npos; p = bytes.find(needle, p + 1)) at.push_back(p);
  return at;
}

std::uint32_t Be32(const Bytes& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

void SetBe32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
}

// Where the freeGPS blocks start, and the payload of the 'gps ' index.
std::vector<std::size_t> Blocks(const Bytes& b) {
  std::vector<std::size_t> at;
  for (const std::size_t p : FindAll(b, "freeGPS ")) at.push_back(p - 4);
  return at;
}
std::size_t IndexPayload(const Bytes& b) { return FindAll(b, Bytes("gps \0\0\x01\x01", 8)).at(0) + 4; }

// Replaces the first match of 'from' in a text record (same length, so no box moves).
void ReplaceText(Bytes& b, const Bytes& from, const Bytes& to, std::size_t nth = 0) {
  ASSERT_EQ(from.size(), to.size());
  const auto at = FindAll(b, from);
  ASSERT_GT(at.size(), nth) << from;
  b.replace(at[nth], from.size(), to);
}

struct DamageCase {
  std::string name;
  std::string recgenFamily;
  std::function<void(Bytes&)> damage;
  std::size_t fixes;                   // fixes still read
  std::optional<CameraFamily> family;  // nothing: no records at all
  std::string problem;                 // part of the reason given; empty: none
};

const FamilyCase kPlainPlace{"", CameraFamily::Vizo, {"--lat", "37.5016902", "--lon", "126.789332"}, ""};

const DamageCase kDamageCases[] = {
    {"novatek void fix", "novatek", [](Bytes& b) { b[Blocks(b).at(2) + 40] = 'V'; }, 4, CameraFamily::Novatek, ""},
    {"nvtk void fix", "novatek-nvtk", [](Bytes& b) { b[Blocks(b).at(2) + 72] = 'V'; }, 4, CameraFamily::Novatek, ""},
    {"index count past its entries", "novatek", [](Bytes& b) { SetBe32(b, IndexPayload(b) + 4, 1000000); }, 5,
     CameraFamily::Novatek, ""},
    {"index offset past the file", "novatek", [](Bytes& b) { SetBe32(b, IndexPayload(b) + 8 + 8 * 3, 0xfffffff0u); }, 3,
     CameraFamily::Novatek, "the file ends before GPS block 4 of 5"},
    {"index entry of size zero", "novatek", [](Bytes& b) { SetBe32(b, IndexPayload(b) + 12 + 8 * 1, 0); }, 4,
     CameraFamily::Novatek, ""},
    {"index entry pointing at video", "novatek",
     [](Bytes& b) { SetBe32(b, IndexPayload(b) + 8 + 8 * 4, Be32(b, IndexPayload(b) + 8) + 0x9000); }, 4,
     CameraFamily::Novatek, ""},
    {"XOR-hidden positions", "novatek",
     [](Bytes& b) {
       static const unsigned char kMark[] = {0xaa, 0xaa, 0xf2, 0xe1, 0xf0, 0xee, 0x54, 0x54};
       for (const std::size_t at : Blocks(b)) {
         for (std::size_t i = 26; i < 0x101; ++i) b[at + i] = static_cast<char>(b[at + i] ^ 0xaa);
         std::memcpy(&b[at + 18], kMark, sizeof kMark);
       }
     },
     0, CameraFamily::Novatek, "the camera hides its positions (5 of 5 GPS blocks are encrypted)"},
    {"no index, no sample tables", "novatek-scan",
     [](Bytes& b) {
       for (const std::size_t at : FindAll(b, "stco")) b.replace(at, 4, "xxxx");
     },
     5, CameraFamily::Novatek, ""},
    {"no index, cut in the media data", "novatek-scan", [](Bytes& b) { b.resize(Blocks(b).at(3) + 200); }, 3,
     CameraFamily::Novatek, ""},
    {"blackvue void and broken sentences", "blackvue",
     [](Bytes& b) {
       ReplaceText(b, "A,37", "V,37", 1);                    // second 1: no fix
       ReplaceText(b, "$GPRMC,081503", "$GPRMC,081593", 0);  // second 3: checksum no longer holds
     },
     3, CameraFamily::BlackVue, ""},
    {"blackvue G list ended early", "blackvue",
     [](Bytes& b) {
       const std::size_t g = FindAll(b, "3gf ").at(0) + 4;
       SetBe32(b, g + 20, 0xffffffffu);
     },
     5, CameraFamily::BlackVue, ""},
    {"garmin position off the globe", "garmin",
     [](Bytes& b) {
       static const Bytes kUuid("\x9b\x63\x0f\x8d\x63\x74\x40\xec\x82\x04\xbc\x5f\xf5\x09\x17\x28", 16);
       const std::size_t records = FindAll(b, kUuid).at(0) + 33;
       SetBe32(b, records + 20 * 2 + 12, 0x7fffffffu);  // 180 degrees north
     },
     4, CameraFamily::Garmin, ""},
    {"70mai records ended by a zero record", "70mai",
     [](Bytes& b) {
       const std::size_t records = FindAll(b, "GPS ").back() + 4;
       std::memset(&b[records + 36 * 3], 0, 36);
     },
     3, CameraFamily::SeventyMai, ""},
    {"70mai box larger than the file", "70mai",
     [](Bytes& b) { SetBe32(b, FindAll(b, "GPS ").back() - 4, 0x7fffffffu); }, 0, std::nullopt, ""},
    {"nmea void fix and broken checksum", "nmea",
     [](Bytes& b) {
       ReplaceText(b, "GNRMC,081501.00,A", "GNRMC,081501.00,V");
       ReplaceText(b, "GNRMC,081502", "GNRMC,081592");
     },
     3, CameraFamily::NmeaText, ""},
    {"pndm samples off the globe and without their mark", "garmin-pndm",
     [](Bytes& b) {
       const std::vector<std::size_t> samples = FindAll(b, "PNDM");
       SetBe32(b, samples.at(1) + 12, 0x7fffffffu);  // 180 degrees north
       b[samples.at(3) + 3] = 'X';
     },
     3, CameraFamily::Garmin, ""},
    {"pndm samples without the text length", "garmin-pndm",
     [](Bytes& b) {
       // Each sample as some cameras write it: the binary fields from its first byte on.
       for (const std::size_t at : FindAll(b, "PNDM")) b.replace(at - 2, 22, b.substr(at, 20) + Bytes(2, '\0'));
     },
     5, CameraFamily::Garmin, ""},
    {"gga without a fix and with a broken checksum", "nmea-gga",
     [](Bytes& b) {
       ReplaceText(b, ",E,1,09,", ",E,0,19,", 1);  // quality 0, the checksum still holding
       ReplaceText(b, "GNGGA,081503", "GNGGA,081593");
     },
     3, CameraFamily::NmeaText, ""},
};

class TelemetryDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(TelemetryDamageTest, GivesTheFixesStillReadable) {
  const DamageCase& c = GetParam();
  const Bytes good = test::ReadBytes(MakeRecording(kPlainPlace, c.recgenFamily));
  Bytes bad = good;
  c.damage(bad);
  ASSERT_NE(bad, good);
  test::TempDir dir;
  const std::string path = (dir.path() / ("damaged" + FileName(kPlainPlace, c.recgenFamily))).string();
  std::ofstream(path, std::ios::binary) << bad;

  const Reading ours = ReadOurs(path);
  EXPECT_EQ(ours.family, c.family);
  EXPECT_EQ(ours.fixes.size(), c.fixes);
  if (c.problem.empty()) {
    EXPECT_EQ(ours.problem, "");
  } else {
    EXPECT_NE(ours.problem.find(c.problem), std::string::npos) << ours.problem;
  }
  for (const Fix& f : ours.fixes) {
    EXPECT_TRUE(std::fabs(f.latitude) <= 90 && std::fabs(f.longitude) <= 180);
    EXPECT_NEAR(f.latitude, 37.5017, 0.01);
  }
  // What the window shows: no position in a second without a usable fix, and the reason on
  // the record source when there are none.
  CRecordSource source(path);
  const SensorTrack track = BuildSensorTrack(source, kSeconds);
  int seconds = 0;
  for (int s = 0; s < kSeconds; ++s) seconds += track.SampleAt(s).position.latitude != 0.0;
  EXPECT_EQ(static_cast<std::size_t>(seconds), c.fixes);
  if (!c.problem.empty()) {
    EXPECT_NE(source.ReadProblem().find(c.problem), std::string::npos) << source.ReadProblem();
  }
}

INSTANTIATE_TEST_SUITE_P(Damage, TelemetryDamageTest, ::testing::ValuesIn(kDamageCases),
                         test::NameBy([](const DamageCase& c) { return c.name; }));

}  // namespace
}  // namespace vizo
