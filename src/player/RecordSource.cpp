#include "player/RecordSource.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <QtGlobal>

namespace vizo {

// The recording plays without its records, so the user must learn why the map, the speeds
// and the G values stay empty.
void CRecordSource::ReportProblem(std::string problem) {
  problem_ = std::move(problem);
  qWarning("%s: %s", path_.c_str(), problem_.c_str());
}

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
  if (!reader_ || !reader_->Next(text, time)) {
    if (!ended_) {
      ended_ = true;
      if (reader_ && !reader_->Problem().empty()) {
        ReportProblem(delivered_ == 0 ? "its sensor records cannot be read: " + reader_->Problem()
                                      : "its sensor records end early: " + reader_->Problem());
      } else if (!reader_ && textExpected_) {
        ReportProblem("its sensor records cannot be read: their track is missing from the file's index or damaged");
      }
    }
    return E_FAIL;
  }
  ++delivered_;
  const std::size_t room = static_cast<std::size_t>(std::min(*size, std::int32_t{kRecordBufferSize}));
  const std::size_t n = std::min(text.size(), room - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  *size = static_cast<std::int32_t>(n);
  *timeMs = time;
  return S_OK;
}

}  // namespace vizo
