#pragma once
// Records from the text track (QuickTime text, 3GPP timed text) of an MP4 or MOV file.
// Only the container index (moov) and the text samples are read, never the video.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "player/CountingFile.h"
#include "player/Mp4TopLevel.h"
#include "player/RecordReader.h"

namespace vizo {

class CMp4TextTrackReader : public IRecordReader {
 public:
  // nullptr when the file is not an MP4/MOV file or holds no text track.
  static std::unique_ptr<CMp4TextTrackReader> Open(std::unique_ptr<CCountingFile> file);
  // The same with the top-level boxes already read from the file; the reader takes the file
  // only when it opens, so the caller can go on looking at it otherwise.
  static std::unique_ptr<CMp4TextTrackReader> Open(std::unique_ptr<CCountingFile>& file, const Mp4TopLevel& layout);

  bool Next(std::string& text, std::uint32_t& timeMs) override;
  std::uint64_t BytesRead() const override { return file_->BytesRead(); }
  const std::string& Problem() const override { return problem_; }

  std::size_t SampleCount() const { return samples_.size(); }

  struct Sample {
    std::uint64_t offset = 0;
    std::uint32_t size = 0;
    std::uint32_t timeMs = 0;
  };

 private:
  CMp4TextTrackReader(std::unique_ptr<CCountingFile> file, std::vector<Sample> samples)
      : file_(std::move(file)), samples_(std::move(samples)) {}

  std::unique_ptr<CCountingFile> file_;
  std::vector<Sample> samples_;
  std::size_t next_ = 0;
  std::string problem_;
};

// Where the samples of every track lie in the file (offset, bytes), in file order, for the
// readers that look for camera blocks between them; nothing when a track's tables are damaged.
std::optional<std::vector<std::pair<std::uint64_t, std::uint64_t>>> Mp4SampleExtents(const Mp4Box& moov,
                                                                                     std::uint64_t fileSize);

}  // namespace vizo
