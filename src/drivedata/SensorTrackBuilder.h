#pragma once
// Builds the sensor track of a recording from its text records, read once in order.

#include <cstdint>
#include <string_view>

#include "drivedata/SensorTrack.h"

namespace vizo {

class IStreamParseControl;

class CSensorTrackBuilder {
 public:
  // duration in whole seconds, at most kMaxRecordingSeconds (a longer one is cut to it);
  // below 1 no tables are built and every record is ignored.
  explicit CSensorTrackBuilder(int duration);

  // One record as delivered (up to the record buffer's size) with its time from the start
  // of the recording. A record whose second is beyond the duration has no row and is ignored.
  void AddRecord(std::string_view record, std::uint32_t timeMs);

  // Runs the post-processing and hands the track over; the builder is spent afterwards.
  SensorTrack Finish();

 private:
  void AddGps(std::string_view record, int second);
  void AddFineGps(std::string_view record, std::uint32_t timeMs);
  void AddG(int second, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t level);
  void ScaleGLevels();
  void FillSpeedGaps();

  SensorTrack track_;
  double previousLatitude_ = 0.0;
  double previousLongitude_ = 0.0;
  int previousSecond_ = 0;
  int movingCount_ = 0;
  std::int64_t speedSum_ = 0;
  std::int32_t byteGMaximum_ = 0;
  int lastSecond_ = -1;
};

// The sensor phase of loading a recording: reads every record of source until it reports
// the end (E_FAIL or kEndOfFileStatus) and builds the track for duration seconds. With a
// duration below 1 nothing is read and the track has no tables.
SensorTrack BuildSensorTrack(IStreamParseControl& source, int duration);

}  // namespace vizo
