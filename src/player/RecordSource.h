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

  // Whether the container announced a text or data stream, so records are to be expected.
  void SetTextStreamExpected(bool expected) { textExpected_ = expected; }
  // Why the records could not be read (all or some of them), once the reading has ended; empty
  // when they were read whole or the file never had any. Also written to the log then.
  const std::string& ReadProblem() const { return problem_; }

 private:
  void ReportProblem(std::string problem);

  std::string path_;
  std::uint8_t flag_ = 1;
  bool opened_ = false;
  bool ended_ = false;
  bool textExpected_ = false;
  std::uint64_t delivered_ = 0;
  std::string problem_;
  std::unique_ptr<IRecordReader> reader_;
};

}  // namespace vizo
