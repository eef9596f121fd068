#pragma once
// Which camera family wrote a recording, told from the boxes of the file itself (and, for
// BlackVue, its side files).

#include <memory>
#include <optional>
#include <string>

#include "catalogue/CameraFamily.h"
#include "player/RecordReader.h"

namespace vizo {

// The family whose positions and G values the file holds; nothing when it holds none in a
// layout we read (or cannot be read at all).
std::optional<CameraFamily> ProbeFileFamily(const std::string& utf8Path);

// The record reader of the file (as OpenRecordReader) and the family it found.
std::unique_ptr<IRecordReader> OpenFamilyRecordReader(const std::string& utf8Path, std::optional<CameraFamily>& family);

}  // namespace vizo
