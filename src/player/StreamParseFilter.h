#pragma once
// The source of a graph: finds the file's container and its streams, names them as output
// pins ("Video 1", "Video 2", "Audio 1", "Text 1" ...) and makes the demuxing elements of
// the playing pipeline. It also carries the recording's record source.

#include <gst/gst.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "player/GstPtr.h"
#include "player/RecordSource.h"

namespace vizo {

struct SourcePin {
  std::string name;     // "Video 1", "Audio 1", "Text 1", "Data 1"
  std::string padName;  // the demuxer's pad
  bool pcm = false;     // an audio pin whose first media type is raw PCM
};

class CStreamParseFilter {
 public:
  // Hands sourceFlag to the record source, then reads the file's layout (container index only, no decoding). false when
  // the file is missing, unreadable or not a container with streams.
  bool Load(const std::string& utf8Path, std::uint8_t sourceFlag);

  const std::vector<SourcePin>& Pins() const { return pins_; }
  // The file's length as the container states it, in nanoseconds; 0 when unknown.
  std::int64_t DurationNs() const { return durationNs_; }
  // Why the last Load failed, in words for the user; empty after a successful one.
  const std::string& Problem() const { return problem_; }
  const std::string& Path() const { return path_; }
  IStreamParseControl* ParseControl() { return records_.get(); }

  // filesrc ! demuxer for the playing pipeline, added to the bin; the demuxer's pads
  // appear later with the names in Pins(). Null when an element cannot be made. A second
  // source in the same bin (a rear camera's own file) gives its elements another suffix.
  GstElement* AddTo(GstBin* bin, const std::string& nameSuffix = {});

 private:
  std::string path_;
  std::string demuxerFactory_;
  std::vector<SourcePin> pins_;
  std::int64_t durationNs_ = 0;
  std::string problem_;
  std::unique_ptr<CRecordSource> records_;
};

}  // namespace vizo
