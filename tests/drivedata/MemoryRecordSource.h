#pragma once
// A record source that hands out records held in memory, for driving the sensor track and
// anything else that reads through IStreamParseControl without a media file.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "drivedata/StreamParseControl.h"

namespace vizo::test {

struct MemoryRecord {
  std::string bytes;  // text or raw bytes; copied without a terminating zero when it fills the buffer
  std::uint32_t timeMs = 0;
  HRESULT status = S_OK;  // what ReadTextRecord returns for this record
};

class CMemoryRecordSource : public IStreamParseControl {
 public:
  explicit CMemoryRecordSource(std::vector<MemoryRecord> records, HRESULT endStatus = E_FAIL)
      : records_(std::move(records)), endStatus_(endStatus) {}

  HRESULT SetSourceFlag(std::uint8_t flag) override {
    sourceFlag_ = flag;
    return S_OK;
  }

  HRESULT ReadTextRecord(char* buffer, std::int32_t* size, std::uint32_t* timeMs) override {
    ++calls_;
    if (next_ >= records_.size()) return endStatus_;
    const MemoryRecord& record = records_[next_++];
    const auto capacity = static_cast<std::size_t>(std::max<std::int32_t>(*size, 0));
    const std::size_t count = std::min(record.bytes.size(), capacity);
    std::memcpy(buffer, record.bytes.data(), count);
    if (count < capacity) buffer[count] = '\0';
    *size = static_cast<std::int32_t>(count);
    *timeMs = record.timeMs;
    return record.status;
  }

  int calls() const { return calls_; }
  int sourceFlag() const { return sourceFlag_; }

 private:
  std::vector<MemoryRecord> records_;
  HRESULT endStatus_;
  std::size_t next_ = 0;
  int calls_ = 0;
  int sourceFlag_ = -1;
};

}  // namespace vizo::test
