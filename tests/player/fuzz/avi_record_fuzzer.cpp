// Opens arbitrary bytes as an AVI recording and reads every record of its text stream.

#include <cstddef>
#include <cstdint>

#include "FuzzInputFile.h"
#include "player/AviTextStreamReader.h"
#include "player/RecordReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vizo::fuzz::FuzzInputFile input(data, size);
  if (auto reader = vizo::CAviTextStreamReader::Open(std::make_unique<vizo::CCountingFile>(input.Path()))) {
    vizo::fuzz::Drain(*reader);
  }
  // The same bytes through the reader choice the record source uses.
  if (auto reader = vizo::OpenRecordReader(input.Path())) vizo::fuzz::Drain(*reader);
  return 0;
}
