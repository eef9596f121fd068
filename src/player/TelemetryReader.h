#pragma once
// Positions and G values of a camera that stores them in its own binary or text layout,
// decoded into plain samples and handed on as the records our own camera writes (one
// "$GPRMC" sentence per fix, one G line per sample), so everything that reads records works
// on every camera alike.

#include <cstdint>
#include <string>
#include <vector>

#include "drivedata/FixTime.h"
#include "player/RecordReader.h"

namespace vizo {

struct TelemetryFix {
  std::uint32_t timeMs = 0;  // from the start of the recording
  FixTime utc;               // invalid when the camera gave no date and time
  double latitude = 0.0;     // decimal degrees, south and west negative
  double longitude = 0.0;
  double speedKmh = 0.0;
  double courseDeg = 0.0;
};

struct TelemetryG {
  std::uint32_t timeMs = 0;
  double x = 0.0;  // in g
  double y = 0.0;
  double z = 0.0;
};

struct Telemetry {
  std::vector<TelemetryFix> fixes;  // in time order
  std::vector<TelemetryG> g;
  std::string problem;  // why positions or records could not be read; empty when all were
};

// A UTC time from its fields (full year), invalid when a field is out of range or the year
// is not 1980 ... 2079 (what an RMC sentence can carry).
FixTime MakeFixTime(int year, int month, int day, int hour, int minute, int second);
// The same from seconds since 1970-01-01 UTC.
FixTime FixTimeFromUnix(std::int64_t seconds);

// "$GPRMC,hhmmss[.sss],A,ddmm.mmmmmm,N,dddmm.mmmmmm,E,knots,course,ddmmyy,,,A*CS"; without a
// valid UTC the time is 000000 and the date empty.
std::string RmcSentence(const TelemetryFix& fix);
// "x +012[000c] y ..." with each axis in 1/256 g, as our camera's G lines.
std::string GLineRecord(const TelemetryG& g);

// Serves decoded samples as records in time order (a fix before a G sample of the same
// moment). Fixes off the globe, beyond any car's speed or at (0, 0) are left out. Of several
// fixes in one second the first is the second's sentence; when some second has several, every
// fix is also handed on as a kFineFixTag record at its own time (after the plain sentence).
class CTelemetryReader : public IRecordReader {
 public:
  CTelemetryReader(Telemetry telemetry, std::uint64_t bytesRead);

  bool Next(std::string& text, std::uint32_t& timeMs) override;
  std::uint64_t BytesRead() const override { return bytesRead_; }
  const std::string& Problem() const override { return problem_; }

 private:
  struct Record {
    std::uint32_t timeMs;
    std::string text;
  };
  std::vector<Record> records_;
  std::size_t next_ = 0;
  std::uint64_t bytesRead_ = 0;
  std::string problem_;
};

}  // namespace vizo
