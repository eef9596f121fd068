#pragma once
// The record source of one recording: IStreamParseControl over the file's text track.
// The track is opened at the first read, so opening a recording costs nothing extra
// when nobody asks for its records.

#include <memory>
#include <string>

#include "drivedata/StreamParseControl.h"
#include "player/RecordReader.h"

namespace vizo {

class CRecordSource : public IStreamParseControl {
 public:
  explicit CRecordSource(std::string utf8Path) : path_(std::move(utf8Path)) {}

  HRESULT SetSourceFlag(std::uint8_t flag) override;
  HRESULT ReadTextRecord(char* buffer, std::int32_t* size, std::uint32_t* timeMs) override;

  std::uint8_t SourceFlag() const { return flag_; }

 private:
  std::string path_;
  std::uint8_t flag_ = 1;
  bool opened_ = false;
  std::unique_ptr<IRecordReader> reader_;
};

}  // namespace vizo
