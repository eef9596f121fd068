#pragma once
// The record source of a recording: the text records (NMEA sentences and G-sensor lines)
// that the camera stores beside the video, one per call, each with its time.
// Plain C++ so the sensor track in the core library can read through it.

#include <cstdint>

#include "platform/ResultCodes.h"

namespace vizo {

class IStreamParseControl {
 public:
  static constexpr int kRecordBufferSize = 1024;

  virtual ~IStreamParseControl() = default;

  // Handed to the source once per load, before the file is read. Result ignored by callers.
  virtual HRESULT SetSourceFlag(std::uint8_t flag) = 0;

  // Copies the next record into buffer (zero-terminated when it fits; the caller zeroes the
  // buffer and sets *size to kRecordBufferSize first), sets *timeMs to its time from the
  // start of the recording. Returns E_FAIL (or kEndOfFileStatus) after the last record;
  // every other result counts as a delivered record.
  virtual HRESULT ReadTextRecord(char* buffer, std::int32_t* size, std::uint32_t* timeMs) = 0;
};

}  // namespace vizo
