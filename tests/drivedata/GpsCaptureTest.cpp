// Real receiver captures from the gpsd project's regression suite (BSD terms, see data/COPYING),
// with the positions gpsd itself decoded from the same sentences.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "MemoryRecordSource.h"
#include "drivedata/SensorTrackBuilder.h"
#include "support/CaseName.h"

namespace vizo {
namespace {

using test::CMemoryRecordSource;
using test::MemoryRecord;

std::string DataPath(const std::string& name) { return std::string(VIZO_DRIVEDATA_TESTDATA) + "/" + name; }

std::vector<std::string> ReadLines(const std::string& name) {
  std::ifstream in(DataPath(name));
  EXPECT_TRUE(in) << name;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every sentence of a capture as one record; the clock moves one second at each RMC sentence
// of any talker, as the camera writes about one fix a second.
std::vector<MemoryRecord> CaptureRecords(const std::vector<std::string>& lines, int* seconds) {
  std::vector<MemoryRecord> records;
  int second = -1;
  for (const std::string& line : lines) {
    if (line.empty() || line[0] == '#') continue;
    if (line.find("RMC,") != std::string::npos) ++second;
    records.push_back({line, static_cast<std::uint32_t>(std::max(second, 0) * 1000 + 250)});
  }
  *seconds = second + 1;
  return records;
}

// A number after "key": in one of gpsd's JSON report lines.
double JsonNumber(const std::string& line, const std::string& key) {
  const std::size_t at = line.find("\"" + key + "\":");
  EXPECT_NE(at, std::string::npos) << key << " in " << line;
  return std::stod(line.substr(at + key.size() + 3));
}

std::string Field(const std::string& sentence, int index) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) start = sentence.find(',', start) + 1;
  return sentence.substr(start, sentence.find(',', start) - start);
}

struct Reference {
  std::string sentence;
  double latitude;
  double longitude;
};

// Each RMC sentence with the first position report gpsd made after it.
std::vector<Reference> ReadReferences(const std::string& name) {
  std::vector<Reference> references;
  std::string sentence;
  for (const std::string& line : ReadLines(name)) {
    if (line.rfind("$GPRMC", 0) == 0) {
      sentence = line;
    } else if (line.rfind("{\"class\":\"TPV\"", 0) == 0 && !sentence.empty()) {
      references.push_back({sentence, JsonNumber(line, "lat"), JsonNumber(line, "lon")});
      sentence.clear();
    }
  }
  return references;
}

TEST(GpsCapture, MovingFixesMatchGpsdPositionsAndSpeeds) {
  int seconds = 0;
  CMemoryRecordSource source(CaptureRecords(ReadLines("bundg_zeus_9.log"), &seconds));
  const SensorTrack track = BuildSensorTrack(source, seconds);
  const std::vector<Reference> references = ReadReferences("bundg_zeus_9.rmc.chk");
  ASSERT_EQ(seconds, 146);
  ASSERT_EQ(references.size(), 146u);

  int maximum = 0;
  int moving = 0;
  long long sum = 0;
  for (int s = 0; s < seconds; ++s) {
    const Reference& ref = references[static_cast<std::size_t>(s)];
    const SensorSample sample = track.SampleAt(s);
    EXPECT_NEAR(sample.position.latitude, ref.latitude, 1e-6) << ref.sentence;
    EXPECT_NEAR(sample.position.longitude, ref.longitude, 1e-6) << ref.sentence;
    const int expectedSpeed = static_cast<int>(std::stod(Field(ref.sentence, 7)) * 1.852);
    EXPECT_EQ(sample.speed, expectedSpeed) << ref.sentence;
    EXPECT_EQ(sample.fixTime.ToIso8601().substr(0, 19), "2018-08-20T" + Field(ref.sentence, 1).substr(0, 2) + ":" +
                                                            Field(ref.sentence, 1).substr(2, 2) + ":" +
                                                            Field(ref.sentence, 1).substr(4, 2))
        << ref.sentence;
    maximum = std::max(maximum, expectedSpeed);
    if (expectedSpeed > 0) {
      sum += expectedSpeed;
      ++moving;
    }
  }
  EXPECT_TRUE(track.hasPositions);
  EXPECT_EQ(track.maximumSpeed, maximum);
  ASSERT_GT(moving, 0);
  EXPECT_EQ(track.averageSpeed, sum / moving);
  // Sum over gpsd's positions of the iterated Vincenty geodesic on WGS 84 (Python 3, IEEE
  // doubles): 428.2650216481315 m. The single-pass formula stays within the flattening of it.
  EXPECT_NEAR(track.distance, 428.2650216481315, 428.27 * 0.0034);
  EXPECT_GT(track.distance, 400.0);
}

// GPSmap-76S: every RMC has status V. ch-4711: $GNRMC and $GLRMC, other records to the camera.
class CaptureWithoutFixTest : public testing::TestWithParam<const char*> {};

TEST_P(CaptureWithoutFixTest, BuildsEmptyRows) {
  int seconds = 0;
  CMemoryRecordSource source(CaptureRecords(ReadLines(GetParam()), &seconds));
  const SensorTrack track = BuildSensorTrack(source, seconds);
  ASSERT_GT(seconds, 5);
  EXPECT_TRUE(track.HasTables());
  EXPECT_FALSE(track.hasPositions);
  EXPECT_EQ(track.maximumSpeed, 0);
  EXPECT_EQ(track.distance, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Captures, CaptureWithoutFixTest, testing::Values("GPSmap-76S.log", "ch-4711.log"),
                         test::NameBy([](const char* file) { return file; }));

}  // namespace
}  // namespace vizo
