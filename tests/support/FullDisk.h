#pragma once
// A disk with only a few bytes left, for as long as the object lives: every file the
// program replaces through AtomicFile.h fails once they are used up.

#include <cstddef>
#include <optional>

#include "platform/AtomicFile.h"

namespace vizo::test {

class FullDisk {
 public:
  explicit FullDisk(std::size_t bytesLeft = 0) { SetDiskSpaceForTesting(bytesLeft); }
  ~FullDisk() { SetDiskSpaceForTesting(std::nullopt); }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
};

}  // namespace vizo::test
