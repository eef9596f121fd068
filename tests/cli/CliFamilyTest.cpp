// probe, track and gpx on recordings of other camera families, through the built tool.

#include <gtest/gtest.h>

#include <sstream>

#include "TestRecordings.h"
#include "support/CliRunner.h"

namespace vizo::test {
namespace {

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct FamilyFile {
  std::string recgenFamily;
  std::string name;  // what probe prints
  bool hasG;
};

TEST(CliFamily, ProbeTrackAndGpxReadEveryFamily) {
  for (const FamilyFile& f : {FamilyFile{"novatek", "novatek", true}, FamilyFile{"blackvue-side", "blackvue", true},
                              FamilyFile{"70mai", "70mai", false}, FamilyFile{"thinkware", "nmea", false}}) {
    SCOPED_TRACE(f.recgenFamily);
    const std::string path = TestRecordings::Shared().Make(
        "cli_family_" + f.recgenFamily + (f.recgenFamily == "thinkware" ? ".mov" : ".mp4"),
        {"-d", "4", "-v", "96x64@10", "-a", "none", "--family", f.recgenFamily, "--speed-from", "36", "--speed-to",
         "36"});
    const CliResult probe = RunCli({"probe", path});
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    EXPECT_EQ(probe.out, "video_streams\t1\nduration_ms\t4000\naudio\tnone\nfamily\t" + f.name + "\n");

    const CliResult track = RunCli({"track", path});
    ASSERT_EQ(track.exitCode, 0) << track.err;
    EXPECT_EQ(track.err, "");
    std::istringstream lines(track.out);
    std::string summary;
    std::getline(lines, summary);
    EXPECT_NE(summary.find("has_positions\t1"), std::string::npos) << summary;
    int rows = 0;
    int withG = 0;
    for (std::string line; std::getline(lines, line); ++rows) {
      int second = 0, x = 0, y = 0, z = 0, level = 0, kmh = 0;
      double lat = 0, lon = 0;
      ASSERT_EQ(std::sscanf(line.c_str(), "%d %d %d %d %lf %lf %d %d", &second, &x, &y, &z, &lat, &lon, &level, &kmh),
                8)
          << line;
      if (second == 4) continue;  // the row after the last second
      EXPECT_NEAR(lat, 37.5017, 0.001) << line;
      EXPECT_NEAR(lon, 126.7893, 0.001) << line;
      EXPECT_NEAR(kmh, 36, 7) << line;  // the drive's speed wobbles a little
      withG += z > 50;                  // about 1 g down
    }
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(withG, f.hasG ? 4 : 0);

    const CliResult gpx = RunCli({"gpx", path});
    ASSERT_EQ(gpx.exitCode, 0) << gpx.err;
    EXPECT_EQ(Count(gpx.out, "<trkpt "), 4u);
    for (const char* time : {"2026-12-15T08:15:00", "2026-12-15T08:15:03"}) {
      EXPECT_NE(gpx.out.find(std::string("<time>") + time), std::string::npos) << time;
    }
  }
}

}  // namespace
}  // namespace vizo::test
