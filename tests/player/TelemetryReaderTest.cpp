// Decoded samples handed on as our camera's records: what the sensor track reads back from
// them, the common rule for fixes and the order of the records.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "drivedata/SensorRecord.h"
#include "player/BoxTelemetry.h"
#include "player/NmeaSentences.h"
#include "player/TelemetryReader.h"

namespace vizo {
namespace {

TelemetryFix At(std::uint32_t ms, double lat, double lon, double kmh = 36.0) {
  TelemetryFix f;
  f.timeMs = ms;
  f.latitude = lat;
  f.longitude = lon;
  f.speedKmh = kmh;
  f.utc = MakeFixTime(2026, 12, 15, 8, 15, static_cast<int>(ms / 1000));
  return f;
}

std::vector<std::pair<std::uint32_t, std::string>> Drain(CTelemetryReader& reader) {
  std::vector<std::pair<std::uint32_t, std::string>> records;
  std::string text;
  std::uint32_t ms = 0;
  while (reader.Next(text, ms)) records.emplace_back(ms, text);
  EXPECT_FALSE(reader.Next(text, ms));
  return records;
}

TEST(TelemetryReaderTest, SentencesReadBackAsTheSensorTrackReadsThem) {
  struct Case {
    double lat, lon, kmh, course;
  };
  for (const Case& c : {Case{37.558333, 127.020833, 20.0, 90.0}, Case{-33.856784, -70.651, 0.0, 359.99},
                        Case{0.5, -0.000001, 499.9, -10.0}, Case{89.9999999, 179.9999999, 36.0, 720.0}}) {
    SCOPED_TRACE(std::to_string(c.lat) + " " + std::to_string(c.lon));
    TelemetryFix fix = At(0, c.lat, c.lon, c.kmh);
    fix.courseDeg = c.course;
    const std::string sentence = RmcSentence(fix);
    const auto parsed = ParseGpsRecord(sentence);  // the sensor track's own reading, checksum included
    ASSERT_TRUE(parsed) << sentence;
    EXPECT_NEAR(parsed->latitude, c.lat, 1.7e-6);  // the track keeps ten-thousandths of a minute
    EXPECT_NEAR(parsed->longitude, c.lon, 1.7e-6);
    EXPECT_EQ(parsed->speed, static_cast<int>(c.kmh)) << sentence;  // whole km/h, never one short
    EXPECT_EQ(parsed->time.ToIso8601(), "2026-12-15T08:15:00Z");
    const auto exact = ParseAnyRmc(sentence);
    ASSERT_TRUE(exact);
    EXPECT_NEAR(exact->latitude, c.lat, 1e-7);
    EXPECT_NEAR(exact->longitude, c.lon, 1e-7);

    // A fix without a date and time (a GGA sentence of a movie without a creation time) is
    // still one, undated.
    fix.utc = FixTime{};
    const auto undated = ParseGpsRecord(RmcSentence(fix));
    ASSERT_TRUE(undated) << RmcSentence(fix);
    EXPECT_NEAR(undated->latitude, c.lat, 1.7e-6);
    EXPECT_FALSE(undated->time.IsValid());
  }
}

TEST(TelemetryReaderTest, KeepsTheFirstPlausibleFixOfEachSecondAndPutsFixesBeforeG) {
  Telemetry t;
  t.fixes = {At(2000, 37.6, 127.1),
             At(0, 37.5, 127.0),                    // out of order
             At(400, 37.51, 127.01),                // second 0 again
             At(1000, 0.0, 0.0),                    // no position at all
             At(1500, 95.0, 127.0),                 // off the globe
             At(1700, 37.55, 127.05, 900.0),        // faster than any car
             At(3000, 37.7, 127.2, std::nan(""))};  // no speed: kept, standing
  t.g = {{2000, 0.0, 0.0, 1.0}, {0, -0.5, 0.25, 1.0}, {2500, 0.0, 0.0, 9.0}};
  t.problem = "why";
  CTelemetryReader reader(std::move(t), 1234);
  EXPECT_EQ(reader.BytesRead(), 1234u);
  EXPECT_EQ(reader.Problem(), "why");
  std::vector<std::pair<std::uint32_t, std::string>> records;
  std::vector<std::pair<std::uint32_t, std::string>> fine;
  for (auto& record : Drain(reader)) {
    auto& into = ClassifySensorRecord(record.second) == SensorRecordKind::kFineGps ? fine : records;
    into.push_back(std::move(record));
  }
  ASSERT_EQ(records.size(), 6u);
  const std::vector<std::uint32_t> times = {0, 0, 2000, 2000, 2500, 3000};
  for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].first, times[i]) << i;
  EXPECT_EQ(ClassifySensorRecord(records[0].second), SensorRecordKind::kGps);
  EXPECT_NEAR(ParseGpsRecord(records[0].second)->latitude, 37.5, 1e-6);
  EXPECT_EQ(records[1].second, "x -128[ff80] y +064[0040] z +256[0100]");
  EXPECT_EQ(ClassifySensorRecord(records[2].second), SensorRecordKind::kGps);
  EXPECT_EQ(records[3].second, "x +000[0000] y +000[0000] z +256[0100]");
  EXPECT_EQ(records[4].second, "x +000[0000] y +000[0000] z +999[03e7]");  // the line's three digits
  EXPECT_EQ(ParseGpsRecord(records[5].second)->speed, 0);

  // Second 0 has two fixes: every plausible fix is handed on again at its own time, each after
  // the plain sentence of the same moment.
  ASSERT_EQ(fine.size(), 4u);
  const std::vector<std::uint32_t> fineTimes = {0, 400, 2000, 3000};
  const std::vector<double> fineLatitudes = {37.5, 37.51, 37.6, 37.7};
  for (std::size_t i = 0; i < fine.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(fine[i].first, fineTimes[i]);
    ASSERT_EQ(fine[i].second.rfind(kFineFixTag, 0), 0u) << fine[i].second;
    const auto fix = ParseAnyRmc(fine[i].second);
    ASSERT_TRUE(fix) << fine[i].second;
    EXPECT_NEAR(fix->latitude, fineLatitudes[i], 1e-7);
  }
}

TEST(TelemetryReaderTest, OneFixASecondGivesOnlyThePlainSentences) {
  Telemetry t;
  t.fixes = {At(0, 37.5, 127.0), At(1000, 37.51, 127.01), At(2500, 37.52, 127.02), At(3999, 37.53, 127.03)};
  CTelemetryReader reader(std::move(t), 0);
  const auto records = Drain(reader);
  ASSERT_EQ(records.size(), 4u);
  for (const auto& [ms, text] : records) EXPECT_EQ(ClassifySensorRecord(text), SensorRecordKind::kGps) << ms;
}

TEST(TelemetryReaderTest, GgaGivesAPositionOnlyWithAFix) {
  struct Case {
    const char* text;
    bool fix;
    std::int64_t dayMs;
  };
  const Case cases[] = {
      {"$GNGGA,081501.20,3730.1014,N,12647.3599,E,1,09,0.9,35.0,M,18.0,M,,*41", true, 29701200},
      {"$GPGGA,081501,3730.1014,S,12647.3599,W,2,09,0.9,35.0,M,18.0,M,,", true, 29701000},  // no checksum
      {"gsensori,1,2,3;GNGGA,081501.20,3730.1014,N,12647.3599,E,1,09,0.9,35.0,M,18.0,M,,*41", true, 29701200},
      {"$GNGGA,,3730.1014,N,12647.3599,E,1,09,0.9,35.0,M,18.0,M,,*60", true, -1},           // no time of day
      {"$GNGGA,081501.20,3730.1014,N,12647.3599,E,0,00,,,M,,M,,*61", false, 0},             // quality 0: no fix
      {"$GNGGA,081501.20,3730.1014,N,12647.3599,E,1,09,0.9,35.0,M,18.0,M,,*40", false, 0},  // checksum
      {"$GNGGA,081501.20,3730.1014,X,12647.3599,E,1,09", false, 0},
      {"$GNGGA,081501.20,37a0.1014,N,12647.3599,E,1,09", false, 0},
      {"$GNGGA,081501.20,3730.1014,N", false, 0},  // cut short
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto gga = ParseAnyGga(c.text);
    ASSERT_EQ(gga.has_value(), c.fix);
    if (!gga) continue;
    EXPECT_NEAR(std::fabs(gga->fix.latitude), 37.50169, 1e-7);
    EXPECT_NEAR(std::fabs(gga->fix.longitude), 126.7893316667, 1e-7);
    EXPECT_EQ(gga->fix.speedKmh, 0.0);
    EXPECT_FALSE(gga->fix.utc.IsValid());
    EXPECT_EQ(gga->dayMs, c.dayMs);
  }
  EXPECT_LT(ParseAnyGga("$GPGGA,081501,3730.1014,S,12647.3599,W,2,09")->fix.latitude, 0.0);
}

TEST(TelemetryReaderTest, GgaTakesTheDateOfTheMoviesStart) {
  struct Case {
    std::int64_t startUnix;
    std::uint32_t timeMs;
    const char* gga;
    const char* utc;
  };
  const Case cases[] = {
      {1797322500, 1000, "GNGGA,081501.20,3730.1014,N,12647.3599,E,1", "2026-12-15T08:15:01.200Z"},
      {1797322500, 1000, "GNGGA,081501,3730.1014,N,12647.3599,E,1", "2026-12-15T08:15:01Z"},
      // A drive past midnight, and a camera clock a little ahead of it.
      {1797379199, 2000, "GNGGA,000001.00,3730.1014,N,12647.3599,E,1", "2026-12-16T00:00:01.000Z"},
      {1797379205, 0, "GNGGA,235958.00,3730.1014,N,12647.3599,E,1", "2026-12-15T23:59:58.000Z"},
      {0, 1000, "GNGGA,081501.20,3730.1014,N,12647.3599,E,1", ""},  // no start time: no date
      {1797322500, 1000, "GNGGA,,3730.1014,N,12647.3599,E,1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gga);
    const auto gga = ParseAnyGga(c.gga);
    ASSERT_TRUE(gga);
    EXPECT_EQ(GgaUtc(*gga, c.timeMs, c.startUnix).ToIso8601(), c.utc);
  }
}

TEST(TelemetryReaderTest, GarminPndmSamplesWithOrWithoutTheirSize) {
  // 30 mph, 0x20000000 semicircles (45 degrees) north, 0xC0000000 (90 degrees) west.
  const std::string fields("PNDM\x01\x02\x03\x04\x00\x1e\x00\x00\x20\x00\x00\x00\xc0\x00\x00\x00", 20);
  struct Case {
    std::string sample;
    bool fix;
  };
  const Case cases[] = {
      {fields, true},
      {std::string("\0\0\0\x18", 4) + fields, true},
      {fields + "more", true},
      {fields.substr(0, 19), false},                                 // cut inside the longitude
      {std::string("\0\0\0\x18", 4) + fields.substr(0, 19), false},  // the same after its size
      {"PNDX" + fields.substr(4), false},
      {std::string("\x01\0\0\x18", 4) + fields, false},  // no size before it
  };
  for (const Case& c : cases) {
    const auto fix = DecodeGarminPndm(c.sample);
    ASSERT_EQ(fix.has_value(), c.fix) << c.sample.size();
    if (!fix) continue;
    EXPECT_DOUBLE_EQ(fix->latitude, 45.0);
    EXPECT_DOUBLE_EQ(fix->longitude, -90.0);
    EXPECT_NEAR(fix->speedKmh, 48.28032, 1e-9);
  }
}

TEST(TelemetryReaderTest, TimesFromFieldsAndFromUnixSeconds) {
  EXPECT_EQ(FixTimeFromUnix(0).ToIso8601(), "");  // 1970 is before any RMC date
  EXPECT_EQ(FixTimeFromUnix(1797322500).ToIso8601(), "2026-12-15T08:15:00Z");
  EXPECT_EQ(FixTimeFromUnix(951782400).ToIso8601(), "2000-02-29T00:00:00Z");
  EXPECT_EQ(FixTimeFromUnix(-5).ToIso8601(), "");
  EXPECT_EQ(MakeFixTime(2026, 2, 29, 0, 0, 0).ToIso8601(), "");
  EXPECT_EQ(MakeFixTime(2026, 13, 1, 0, 0, 0).ToIso8601(), "");
  EXPECT_EQ(MakeFixTime(2026, 12, 31, 23, 59, 60).ToIso8601(), "2026-12-31T23:59:60Z");
}

}  // namespace
}  // namespace vizo
