#pragma once
// The whole content of a file as bytes.

#include <filesystem>
#include <optional>
#include <string>

namespace vizo {

// Nothing when the file cannot be opened or read (a folder, for example: reading one
// through a stream iterator would throw from deep inside the library).
std::optional<std::string> ReadFileText(const std::filesystem::path& file);

}  // namespace vizo
