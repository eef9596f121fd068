#pragma once
// Waiting for what a streaming thread makes true, and reading a record source to its end, for
// the player's tests.

#include <chrono>
#include <cstdint>
#include <thread>

#include "drivedata/StreamParseControl.h"

namespace vizo::test {

// Polls a condition that a streaming thread makes true; fails after a generous bound.
template <typename F>
bool Eventually(F condition) {
  for (int i = 0; i < 500; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

// Reads records as the sensor track does, until the end code.
inline int CountRecords(IStreamParseControl& source) {
  int records = 0;
  for (;;) {
    char buffer[IStreamParseControl::kRecordBufferSize] = {};
    std::int32_t size = IStreamParseControl::kRecordBufferSize;
    std::uint32_t timeMs = 0;
    const HRESULT hr = source.ReadTextRecord(buffer, &size, &timeMs);
    if (hr == E_FAIL || hr == kEndOfFileStatus) return records;
    ++records;
  }
}

}  // namespace vizo::test
