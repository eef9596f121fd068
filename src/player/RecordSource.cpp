#include "player/RecordSource.h"

#include <algorithm>
#include <cstring>

namespace vizo {

HRESULT CRecordSource::SetSourceFlag(std::uint8_t flag) {
  flag_ = flag;
  return S_OK;
}

HRESULT CRecordSource::ReadTextRecord(char* buffer, std::int32_t* size, std::uint32_t* timeMs) {
  // Bad arguments end the reading: callers loop until E_FAIL, so any other code would spin.
  if (!buffer || !size || !timeMs || *size <= 0) return E_FAIL;
  if (!opened_) {
    opened_ = true;
    reader_ = OpenRecordReader(path_);
  }
  std::string text;
  std::uint32_t time = 0;
  if (!reader_ || !reader_->Next(text, time)) return E_FAIL;
  const std::size_t room = static_cast<std::size_t>(std::min(*size, std::int32_t{kRecordBufferSize}));
  const std::size_t n = std::min(text.size(), room - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  *size = static_cast<std::int32_t>(n);
  *timeMs = time;
  return S_OK;
}

}  // namespace vizo
