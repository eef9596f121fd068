#include "player/RecordReader.h"

#include "player/FileFamily.h"

namespace vizo {

std::unique_ptr<IRecordReader> OpenRecordReader(const std::string& utf8Path) {
  std::optional<CameraFamily> family;
  return OpenFamilyRecordReader(utf8Path, family);
}

}  // namespace vizo
