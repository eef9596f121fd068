/*
 * Tests containment by resolving both paths and checking that the folder's elements begin the
 * other path.
 */
#include "platform/RealPath.h"

#include <algorithm>
#include <system_error>

namespace vizo {

bool ResolvesInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::path realFolder = std::filesystem::canonical(folder, error);
  if (error) return false;
  // Unlike the folder, path need not exist completely: the existing part is resolved and the rest
  // normalized, so a file yet to be created can be tested.
  const std::filesystem::path realPath = std::filesystem::weakly_canonical(path, error);
  if (error) return false;
  // Compared element by element, so "/card2" is not inside "/card".
  const auto [folderEnd, pathAt] =
      std::mismatch(realFolder.begin(), realFolder.end(), realPath.begin(), realPath.end());
  return folderEnd == realFolder.end() || (std::next(folderEnd) == realFolder.end() && folderEnd->empty());
}

}  // namespace vizo
