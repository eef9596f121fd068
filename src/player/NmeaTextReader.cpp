#include "player/NmeaTextReader.h"

#include <vector>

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

// Our camera's records: the ones already looked at, then the rest of the track.
class CReplayReader : public IRecordReader {
 public:
  CReplayReader(std::unique_ptr<CMp4TextTrackReader> track, std::vector<TimedText> first)
      : track_(std::move(track)), first_(std::move(first)) {}

  bool Next(std::string& text, std::uint32_t& timeMs) override {
    if (next_ < first_.size()) {
      text = std::move(first_[next_].text);
      timeMs = first_[next_].timeMs;
      ++next_;
      return true;
    }
    return track_->Next(text, timeMs);
  }
  std::uint64_t BytesRead() const override { return track_->BytesRead(); }
  const std::string& Problem() const override { return track_->Problem(); }

 private:
  std::unique_ptr<CMp4TextTrackReader> track_;
  std::vector<TimedText> first_;
  std::size_t next_ = 0;
};

}  // namespace

std::unique_ptr<IRecordReader> OpenTextTrackRecords(std::unique_ptr<CMp4TextTrackReader> track, CameraFamily& family) {
  std::vector<TimedText> first;
  bool foreign = false;
  TimedText record;
  while (first.size() < kLookAhead && !foreign && track->Next(record.text, record.timeMs)) {
    foreign = IsForeignNmea(record.text);
    first.push_back(std::move(record));
  }
  if (!foreign) {
    family = CameraFamily::Vizo;
    return std::make_unique<CReplayReader>(std::move(track), std::move(first));
  }
  family = CameraFamily::NmeaText;
  Telemetry telemetry;
  const auto add = [&](const TimedText& r) {
    if (auto fix = ParseAnyRmc(r.text)) {
      fix->timeMs = r.timeMs;
      telemetry.fixes.push_back(*fix);
    }
  };
  for (const TimedText& r : first) add(r);
  while (track->Next(record.text, record.timeMs)) add(record);
  telemetry.problem = track->Problem();
  return std::make_unique<CTelemetryReader>(std::move(telemetry), track->BytesRead());
}

}  // namespace vizo
