#include "drivedata/SensorTrackBuilder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "drivedata/FixDistance.h"
#include "drivedata/SensorRecord.h"
#include "drivedata/StreamParseControl.h"
#include "platform/RecordingLimits.h"

namespace vizo {
namespace {

constexpr std::int32_t kTextGLevelLimit = 32;
constexpr std::int32_t kByteGLevelDivisor = 30;
constexpr std::int32_t kGapFillMinimumSpeed = 5;  // km/h
constexpr int kMaxFilledSeconds = 2;
constexpr double kMetresPerSecondPerKmh = 1.0 / 3.6;
// Receivers give at most a few tens of fixes a second; a file claiming more is not believed
// beyond this (the list stays bounded by the recording's length).
constexpr std::size_t kMaxFineFixesPerSecond = 50;

// Whether a car could have driven from one fix to the next in the time between them (at
// least a second: fixes come once a second, and two in one second are still one step).
bool IsPlausibleLeg(double metres, int fromSecond, int toSecond) {
  const int seconds = std::max(1, std::abs(toSecond - fromSecond));
  return metres <= kMaxPlausibleSpeedKmh * kMetresPerSecondPerKmh * seconds;
}

}  // namespace

CSensorTrackBuilder::CSensorTrackBuilder(int duration) {
  // The length comes from the container's headers, which a damaged or hostile file can set
  // to anything: the tables never grow beyond the longest recording there can be.
  duration = std::min(duration, kMaxRecordingSeconds);
  track_.duration = duration;
  if (duration < 1) return;
  const auto rows = static_cast<std::size_t>(duration) + 1;
  track_.g.resize(rows);
  track_.positions.resize(rows);
  track_.gLevels.resize(rows);
  track_.speeds.resize(rows);
  track_.fixTimes.resize(rows);
}

void CSensorTrackBuilder::AddRecord(std::string_view record, std::uint32_t timeMs) {
  const auto second = static_cast<std::int64_t>(timeMs / 1000);
  if (!track_.HasTables() || second > track_.duration) return;
  const int s = static_cast<int>(second);
  switch (ClassifySensorRecord(record)) {
    case SensorRecordKind::kGps:
      AddGps(record, s);
      break;
    case SensorRecordKind::kFineGps:
      AddFineGps(record, timeMs);
      break;
    case SensorRecordKind::kTextG: {
      const GValues g = ParseTextGRecord(record);
      AddG(s, g.x, g.y, g.z, std::min(g.Level(), kTextGLevelLimit));
      break;
    }
    case SensorRecordKind::kByteG: {
      const GValues g = ParseByteGRecord(record);
      AddG(s, g.x, g.y, g.z, g.Level());
      byteGMaximum_ = std::max(byteGMaximum_, g.Level());
      break;
    }
    case SensorRecordKind::kOther:
      break;
  }
  lastSecond_ = s;
}

void CSensorTrackBuilder::AddGps(std::string_view record, int second) {
  const std::optional<GpsFix> fix = ParseGpsRecord(record);
  if (!fix) return;
  const auto row = static_cast<std::size_t>(second);
  track_.positions[row] = PositionRow{fix->latitude, fix->longitude};
  track_.fixTimes[row] = fix->time;

  if (previousLatitude_ != 0.0 && previousLongitude_ != 0.0 && fix->latitude != 0.0 && fix->longitude != 0.0) {
    // A receiver that loses its lock can report one position far from the others; a leg no
    // car could have driven in the time is that jump, not distance driven.
    const double leg = FixDistance(previousLatitude_, previousLongitude_, fix->latitude, fix->longitude);
    if (IsPlausibleLeg(leg, previousSecond_, second)) track_.distance += leg;
  }
  previousLatitude_ = fix->latitude;
  previousLongitude_ = fix->longitude;
  previousSecond_ = second;

  track_.speeds[row] = fix->speed;
  if (fix->speed > 0) {
    ++movingCount_;
    speedSum_ += fix->speed;
  }
  track_.maximumSpeed = std::max(track_.maximumSpeed, static_cast<int>(fix->speed));
}

void CSensorTrackBuilder::AddFineGps(std::string_view record, std::uint32_t timeMs) {
  if (track_.fineFixes.size() >= static_cast<std::size_t>(track_.duration + 1) * kMaxFineFixesPerSecond) return;
  const std::optional<GpsFix> fix = ParseGpsRecord(record.substr(kFineFixTag.size()));
  if (!fix) return;
  track_.fineFixes.push_back({timeMs, fix->exactLatitude, fix->exactLongitude, fix->exactSpeed, fix->time});
}

void CSensorTrackBuilder::AddG(int second, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t level) {
  const auto row = static_cast<std::size_t>(second);
  track_.g[row] = GRow{second, x, y, z};
  track_.gLevels[row] = level;
}

void CSensorTrackBuilder::ScaleGLevels() {
  // Byte G records come in raw sensor counts; bring their levels near the 0 ... 32 range
  // the text records use.
  const std::int32_t divisor = byteGMaximum_ / kByteGLevelDivisor;
  if (divisor <= 1) return;
  for (int i = 0; i <= lastSecond_; ++i) track_.gLevels[static_cast<std::size_t>(i)] /= divisor;
}

void CSensorTrackBuilder::FillSpeedGaps() {
  // Bridges at most two seconds without a speed after a run above walking pace, where the
  // receiver missed a sentence rather than the car stopping.
  std::vector<std::int32_t>& speed = track_.speeds;
  int filled = 0;
  for (int i = 0; i <= lastSecond_; ++i) {
    const auto row = static_cast<std::size_t>(i);
    if (speed[row] > 0) {
      filled = 0;
    } else if (i > 0 && filled < kMaxFilledSeconds && (i < 2 || speed[row - 2] > kGapFillMinimumSpeed) &&
               speed[row - 1] > kGapFillMinimumSpeed) {
      speed[row] = speed[row - 1];
      ++filled;
    }
  }
}

SensorTrack CSensorTrackBuilder::Finish() {
  if (!track_.HasTables()) return std::move(track_);
  ScaleGLevels();
  if (movingCount_ > 0) {
    track_.averageSpeed = static_cast<int>(speedSum_ / movingCount_);
    FillSpeedGaps();
  }
  std::stable_sort(track_.fineFixes.begin(), track_.fineFixes.end(),
                   [](const FineFix& a, const FineFix& b) { return a.timeMs < b.timeMs; });
  track_.hasPositions = std::any_of(track_.positions.begin(), track_.positions.end(),
                                    [](const PositionRow& p) { return p.latitude != 0.0 || p.longitude != 0.0; });
  return std::move(track_);
}

SensorTrack BuildSensorTrack(IStreamParseControl& source, int duration) {
  CSensorTrackBuilder builder(duration);
  if (duration < 1) return builder.Finish();
  std::array<char, IStreamParseControl::kRecordBufferSize> buffer{};
  for (;;) {
    buffer.fill('\0');
    std::int32_t size = IStreamParseControl::kRecordBufferSize;
    std::uint32_t timeMs = 0;
    const HRESULT result = source.ReadTextRecord(buffer.data(), &size, &timeMs);
    if (result == E_FAIL || result == kEndOfFileStatus) break;
    // The size written back is not trusted: the record is the whole buffer up to its first zero
    // (byte G records carry zero bytes, so their parser reads the whole buffer).
    builder.AddRecord(std::string_view(buffer.data(), buffer.size()), timeMs);
  }
  return builder.Finish();
}

}  // namespace vizo
