#include "player/NmeaTextReader.h"

#include <algorithm>
#include <vector>

#include "player/BoxTelemetry.h"
#include "player/NmeaSentences.h"
#include "player/TelemetryReader.h"

namespace vizo {
namespace {

// Enough records to meet a camera's first fix (a few G lines and empty seconds come first).
constexpr std::size_t kLookAhead = 32;

struct TimedText {
  std::string text;
  std::uint32_t timeMs;
};

bool HasRmc(std::string_view text) { return text.find("RMC,") != text.npos; }
bool HasGga(std::string_view text) { return text.find("GGA,") != text.npos; }

// Our camera's records: the ones already looked at, then the rest of the track. A track whose
// receiver gives GGA sentences without RMC has each of them handed on as the RMC sentence of
// its position (speed 0: GGA has none), the rest as they are.
class CReplayReader : public IRecordReader {
 public:
  CReplayReader(std::unique_ptr<CMp4TextTrackReader> track, std::vector<TimedText> first, bool ggaOnly,
                std::int64_t movieStartUnix)
      : track_(std::move(track)), first_(std::move(first)), ggaOnly_(ggaOnly), movieStartUnix_(movieStartUnix) {}

  bool Next(std::string& text, std::uint32_t& timeMs) override {
    if (next_ < first_.size()) {
      text = std::move(first_[next_].text);
      timeMs = first_[next_].timeMs;
      ++next_;
    } else if (!track_->Next(text, timeMs)) {
      return false;
    }
    if (ggaOnly_ && HasGga(text) && !HasRmc(text)) {
      if (auto gga = ParseAnyGga(text)) {
        gga->fix.utc = GgaUtc(*gga, timeMs, movieStartUnix_);
        text = RmcSentence(gga->fix);
      }
    }
    return true;
  }
  std::uint64_t BytesRead() const override { return track_->BytesRead(); }
  const std::string& Problem() const override { return track_->Problem(); }

 private:
  std::unique_ptr<CMp4TextTrackReader> track_;
  std::vector<TimedText> first_;
  std::size_t next_ = 0;
  bool ggaOnly_ = false;
  std::int64_t movieStartUnix_ = 0;
};

// Garmin's binary samples, timed by the track and dated by the movie's start.
std::unique_ptr<IRecordReader> GarminPndmRecords(std::unique_ptr<CMp4TextTrackReader> track,
                                                 std::vector<TimedText> first, std::int64_t movieStartUnix) {
  Telemetry telemetry;
  const auto add = [&](const TimedText& r) {
    if (auto fix = DecodeGarminPndm(r.text)) {
      fix->timeMs = r.timeMs;
      if (movieStartUnix > 0) {
        fix->utc = FixTimeFromUnix(movieStartUnix + r.timeMs / 1000);
        fix->utc.millisecond = static_cast<std::uint16_t>(r.timeMs % 1000);
        fix->utc.hasMillisecond = fix->utc.IsValid() && fix->utc.millisecond != 0;
      }
      telemetry.fixes.push_back(*fix);
    }
  };
  for (const TimedText& r : first) add(r);
  TimedText record;
  while (track->Next(record.text, record.timeMs)) add(record);
  telemetry.problem = track->Problem();
  return std::make_unique<CTelemetryReader>(std::move(telemetry), track->BytesRead());
}

}  // namespace

std::unique_ptr<IRecordReader> OpenTextTrackRecords(std::unique_ptr<CMp4TextTrackReader> track,
                                                    std::int64_t movieStartUnix, CameraFamily& family) {
  std::vector<TimedText> first;
  bool foreign = false;
  bool rmc = false;
  bool gga = false;
  TimedText record;
  while (first.size() < kLookAhead && !foreign && track->Next(record.text, record.timeMs)) {
    foreign = IsForeignNmea(record.text);
    rmc = rmc || HasRmc(record.text);
    gga = gga || HasGga(record.text);
    first.push_back(std::move(record));
  }
  if (!foreign &&
      std::any_of(first.begin(), first.end(), [](const TimedText& r) { return DecodeGarminPndm(r.text); })) {
    family = CameraFamily::Garmin;
    return GarminPndmRecords(std::move(track), std::move(first), movieStartUnix);
  }
  if (!foreign) {
    family = CameraFamily::Vizo;
    return std::make_unique<CReplayReader>(std::move(track), std::move(first), gga && !rmc, movieStartUnix);
  }
  family = CameraFamily::NmeaText;
  // Receivers that give RMC sentences give the speed and date in them; GGA positions are taken
  // only from a track without any.
  Telemetry telemetry;
  std::vector<TelemetryFix> ggaFixes;
  const auto add = [&](const TimedText& r) {
    if (auto fix = ParseAnyRmc(r.text)) {
      fix->timeMs = r.timeMs;
      telemetry.fixes.push_back(*fix);
    } else if (auto g = ParseAnyGga(r.text)) {
      g->fix.timeMs = r.timeMs;
      g->fix.utc = GgaUtc(*g, r.timeMs, movieStartUnix);
      ggaFixes.push_back(g->fix);
    }
  };
  for (const TimedText& r : first) add(r);
  while (track->Next(record.text, record.timeMs)) add(record);
  if (telemetry.fixes.empty()) telemetry.fixes = std::move(ggaFixes);
  telemetry.problem = track->Problem();
  return std::make_unique<CTelemetryReader>(std::move(telemetry), track->BytesRead());
}

}  // namespace vizo
