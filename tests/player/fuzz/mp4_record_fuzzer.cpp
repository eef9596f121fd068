// Opens arbitrary bytes as an MP4/MOV recording and reads every record of its text track.

#include <cstddef>
#include <cstdint>

#include "FuzzInputFile.h"
#include "player/Mp4TextTrackReader.h"
#include "player/RecordReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vizo::fuzz::FuzzInputFile input(data, size);
  if (auto reader = vizo::CMp4TextTrackReader::Open(std::make_unique<vizo::CCountingFile>(input.Path()))) {
    vizo::fuzz::Drain(*reader);
  }
  // The same bytes through the reader choice the record source uses.
  if (auto reader = vizo::OpenRecordReader(input.Path())) vizo::fuzz::Drain(*reader);
  return 0;
}
