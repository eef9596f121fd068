/*
 * Checks the two writers that turn a finished SensorTrack into text: WriteTrackTable gives a
 * header and one tab-separated line per second, WriteGpx one track point per usable fix. Most
 * tracks come from BuildSensorTrack reading records from memory, so the expected numbers also
 * depend on its rules for speeds, gaps and jumps. Output is compared as text, also under a foreign
 * stream locale, and one test reads it back with an XML parser.
 */
#include "drivedata/TrackExport.h"

#include <gtest/gtest.h>
#include <rapidxml.hpp>

#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "MemoryRecordSource.h"
#include "NmeaSentence.h"
#include "drivedata/SensorTrackBuilder.h"

namespace vizo {
namespace {

using test::CMemoryRecordSource;
using test::WithNmeaChecksum;

// The stamps fall into seconds 0, 1 and 2, and row 3 gets no record. The last sentence has an
// empty date and a speed of 0.0, to show a point without a time and a speed that is filled in.
SensorTrack SmallTrack() {
  CMemoryRecordSource source({{WithNmeaChecksum("$GPRMC,120000,A,3733.5,N,12701.25,E,10.0,0.0,010120,,,A"), 300},
                              {"x -012[fff4] y +003[0003] z +256[0100]", 1200},
                              {WithNmeaChecksum("$GPRMC,120002,A,3733.5,S,12701.25,W,0.0,0.0,,,,A"), 2200}});
  return BuildSensorTrack(source, 3);
}

TEST(WriteTrackTable, HeaderThenOneLinePerSecond) {
  std::ostringstream out;
  WriteTrackTable(out, SmallTrack());
  // The columns are second, G x, y and z, latitude, longitude, G level and speed. Row 2 also takes
  // its 18 from row 0, as the second and last fill.
  EXPECT_EQ(out.str(),
            // The fixes lie 13,642 km apart, two seconds apart: a jump, not a distance driven.
            "duration\t3\tdistance_m\t0.000\taverage_kmh\t18\tmaximum_kmh\t18\thas_positions\t1\n"
            "0\t0\t0\t0\t37.558333\t127.020833\t0\t18\n"
            "1\t-3\t0\t64\t0.000000\t0.000000\t32\t18\n"  // speed filled from second 0
            "2\t0\t0\t0\t-37.558333\t-127.020833\t0\t18\n"
            "3\t0\t0\t0\t0.000000\t0.000000\t0\t0\n");
}

// A stream whose locale writes "1.234,5": the table must not pick it up.
class CommaDecimal : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // Groups of three digits; with the default empty grouping the separator above would not be used.
  std::string do_grouping() const override { return "\3"; }
};

TEST(WriteTrackTable, IgnoresTheStreamLocale) {
  std::ostringstream plain;
  WriteTrackTable(plain, SmallTrack());
  std::ostringstream localised;
  // The facet starts with a reference count of 0, so the locale owns and deletes it.
  localised.imbue(std::locale(std::locale::classic(), new CommaDecimal));
  WriteTrackTable(localised, SmallTrack());
  WriteGpx(localised, SmallTrack());
  WriteGpx(plain, SmallTrack());
  EXPECT_EQ(localised.str(), plain.str());
}

TEST(WriteTrackTable, TrackWithoutTablesPrintsZeroRows) {
  std::ostringstream out;
  // A duration of 0 still covers second 0, so one line of zeros follows the header.
  SensorTrack track;
  WriteTrackTable(out, track);
  EXPECT_EQ(out.str(),
            "duration\t0\tdistance_m\t0.000\taverage_kmh\t0\tmaximum_kmh\t0\thas_positions\t0\n"
            "0\t0\t0\t0\t0.000000\t0.000000\t0\t0\n");
}

TEST(WriteGpx, OnePointPerFixWithTimeWhenKnown) {
  std::ostringstream out;
  // The speed is written in metres per second: 18 / 3.6 = 5.00. Second 1 holds only G values and
  // gives no point.
  WriteGpx(out, SmallTrack());
  const std::string gpx = out.str();
  EXPECT_NE(gpx.find("<gpx version=\"1.1\" creator=\"VizoViewer\""), std::string::npos);
  EXPECT_NE(gpx.find("      <trkpt lat=\"37.5583333\" lon=\"127.0208333\">\n"
                     "        <time>2020-01-01T12:00:00Z</time>\n"
                     "        <extensions><gpxtpx:TrackPointExtension><gpxtpx:speed>5.00</gpxtpx:speed>"
                     "</gpxtpx:TrackPointExtension></extensions>\n"
                     "      </trkpt>\n"),
            std::string::npos)
      << gpx;
  // The second fix has no date, so no time; its speed was filled from the first second.
  EXPECT_NE(gpx.find("      <trkpt lat=\"-37.5583333\" lon=\"-127.0208333\">\n"
                     "        <extensions>"),
            std::string::npos)
      << gpx;
  EXPECT_TRUE(gpx.ends_with("      </trkpt>\n    </trkseg>\n  </trk>\n</gpx>\n"));
}

// A track read from a recording holds only plausible fixes, so the GPX agrees with the
// window's tables; a track put together by hand with rows off the globe or too fast still
// gives valid GPX, those rows left out and counted.
TEST(WriteGpx, AgreesWithTheTrackAndLeavesOutImpossibleRows) {
  struct Case {
    const char* record;
    bool written;
  } cases[] = {
      {"$GPRMC,120000,A,3733.5,N,12701.25,E,10.0,0.0,010120,,,A", true},
      {"$GPRMC,120001,A,100000000000.0,N,12701.25,E,10.0,0.0,010120,,,A", false},  // 1e9 degrees north
      {"$GPRMC,120002,A,3733.5,S,18100.0,W,10.0,0.0,010120,,,A", false},           // 181 degrees west
      {"$GPRMC,120003,A,3733.5,N,12701.25,E,1159588000.0,0.0,010120,,,A", false},  // km/h beyond int
      {"$GPRMC,120004,A,3733.5,N,12701.25,E,269.0,0.0,010120,,,A", true},          // 498 km/h
      {"$GPRMC,120005,A,3733.5,N,12701.25,E,271.0,0.0,010120,,,A", false},         // 502 km/h
  };
  std::vector<test::MemoryRecord> records;
  std::uint32_t ms = 0;
  // The stamp is raised before it is stored, so the first record lies in second 1.
  for (const Case& c : cases) records.push_back({WithNmeaChecksum(c.record), ms += 1000});
  CMemoryRecordSource source(std::move(records));
  const SensorTrack track = BuildSensorTrack(source, 10);
  std::ostringstream out;
  // The result counts the rows left out as impossible. The builder has already dropped those, and
  // rows without a fix do not count, so it is 0.
  EXPECT_EQ(WriteGpx(out, track), 0);
  const auto points = [](const std::string& text) {
    int count = 0;
    // Stepping on by one after a match keeps find from returning the same tag again.
    for (std::size_t at = 0; (at = text.find("<trkpt ", at)) != std::string::npos; ++at) ++count;
    return count;
  };
  EXPECT_EQ(points(out.str()), 2) << out.str();
  int rows = 0;
  for (int s = 0; s <= track.duration; ++s) rows += track.SampleAt(s).position.latitude != 0.0;
  EXPECT_EQ(rows, 2);
  // 269 knots are 498.2 km/h, cut to 498; 271 knots are 501.9 and over the limit.
  EXPECT_EQ(track.maximumSpeed, 498);

  SensorTrack handMade;
  handMade.duration = 3;
  // Only row 0 is possible: row 1 fails by its latitude, row 2 by its longitude and row 3 by its
  // speed.
  handMade.positions = {{37.5, 127.0}, {1e9, 127.0}, {37.5, 181.0}, {37.5, 127.0}};
  handMade.speeds = {10, 10, 10, 100000};
  std::ostringstream written;
  EXPECT_EQ(WriteGpx(written, handMade), 3);
  EXPECT_EQ(points(written.str()), 1);
  EXPECT_EQ(written.str().find("1000000000"), std::string::npos);
}

// Reads the document back with an XML parser: well formed, and every fix is a point.
TEST(WriteGpx, CaptureGivesAWellFormedDocument) {
  std::ifstream in(std::string(VIZO_DRIVEDATA_TESTDATA) + "/bundg_zeus_9.log");
  ASSERT_TRUE(in);
  std::vector<test::MemoryRecord> records;
  std::uint32_t second = 0;
  for (std::string line; std::getline(in, line);) {
    // Searching backwards from position 0 tests for a prefix only. The rows do not follow the
    // times in the capture: each RMC sentence takes the next second.
    if (line.rfind("$GPRMC", 0) == 0) records.push_back({line, 1000 * second++});
  }
  CMemoryRecordSource source(std::move(records));
  const SensorTrack track = BuildSensorTrack(source, static_cast<int>(second));

  std::ostringstream out;
  WriteGpx(out, track);
  std::string text = out.str();
  // rapidxml parses in place: it writes into text and its nodes point there, so text must outlive
  // document and stay unchanged while the nodes are read.
  rapidxml::xml_document<> document;
  ASSERT_NO_THROW(document.parse<0>(text.data()));
  const auto* gpx = document.first_node("gpx");
  ASSERT_NE(gpx, nullptr);
  const auto* segment = gpx->first_node("trk")->first_node("trkseg");
  int points = 0;
  for (const auto* point = segment->first_node("trkpt"); point; point = point->next_sibling("trkpt")) {
    ASSERT_NE(point->first_attribute("lat"), nullptr);
    ASSERT_NE(point->first_node("time"), nullptr);
    ++points;
  }
  EXPECT_EQ(points, 146);
  EXPECT_STREQ(segment->first_node("trkpt")->first_attribute("lat")->value(), "52.8501550");
  EXPECT_STREQ(segment->first_node("trkpt")->first_node("time")->value(), "2018-08-20T09:47:37Z");
}

}  // namespace
}  // namespace vizo
