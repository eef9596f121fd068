#pragma once
// Records from the text stream of an AVI file: the stream whose header says 'txts', or,
// failing that, the stream whose chunks are tagged 'tx'. Each chunk is one record, timed by
// its place in the stream. Only the headers, the index (idx1) and the text chunks are read;
// the movie list is walked chunk header by chunk header only when there is no index or the
// index cannot be trusted.

#include <memory>
#include <vector>

#include "player/CountingFile.h"
#include "player/RecordReader.h"

namespace vizo {

class CAviTextStreamReader : public IRecordReader {
 public:
  // nullptr when the file is not an AVI file or carries no text stream.
  static std::unique_ptr<CAviTextStreamReader> Open(std::unique_ptr<CCountingFile> file);

  bool Next(std::string& text, std::uint32_t& timeMs) override;
  std::uint64_t BytesRead() const override { return file_->BytesRead(); }
  const std::string& Problem() const override { return problem_; }

  std::size_t ChunkCount() const { return chunks_.size(); }

  struct Chunk {
    std::uint64_t offset = 0;  // of the chunk header
    std::uint32_t size = 0;    // payload size as the index or the chunk header states it
    std::uint32_t timeMs = 0;
  };

 private:
  CAviTextStreamReader(std::unique_ptr<CCountingFile> file, int stream, std::vector<Chunk> chunks)
      : file_(std::move(file)), stream_(stream), chunks_(std::move(chunks)) {}

  std::unique_ptr<CCountingFile> file_;
  int stream_ = 0;
  std::vector<Chunk> chunks_;
  std::size_t next_ = 0;
  std::size_t misplaced_ = 0;  // chunks the index points at that are not the text stream's
  std::string problem_;
};

}  // namespace vizo
