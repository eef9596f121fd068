#pragma once
// Where a path really leads once symbolic links and ".." are resolved: the text of a path
// alone cannot tell whether it stays inside a folder.

#include <filesystem>

namespace vizo {

// Whether path, resolved as far as it exists, lies inside folder (resolved too) or is that
// folder itself. False when either cannot be resolved.
bool ResolvesInside(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace vizo
