#pragma once
// Builds small AVI files for the record reader tests: a video stream (stream 0) of dummy
// chunks interleaved with the chunks of a text stream (stream 1), with or without idx1,
// and with ways to lie about sizes. Tests cut the result short themselves.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vizo::test {

struct AviOptions {
  std::vector<std::string> records;  // one text chunk each; "" writes an empty chunk
  bool textStream = true;            // false: the file holds only video
  std::string textType = "txts";     // the text stream header's fccType
  std::string textTag = "tx";        // two-character code of the text chunks
  std::uint32_t textScale = 1;
  std::uint32_t textRate = 1;
  std::uint32_t videoChunksPerRecord = 2;
  std::uint32_t videoChunkSize = 100;
  bool index = true;
  bool absoluteIndex = false;                   // idx1 offsets from the file's start instead of from 'movi'
  bool indexFromFirstChunk = false;             // idx1 offsets from the first chunk, as some writers do
  bool recLists = false;                        // each record with its video inside a LIST 'rec '
  bool hugeListSizes = false;                   // RIFF and 'movi' claim far more bytes than the file has
  std::optional<std::uint32_t> statedTextSize;  // what every text chunk header claims
};

std::string BuildAvi(const AviOptions& options);

}  // namespace vizo::test
