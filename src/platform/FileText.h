#pragma once
// The whole content of a file as bytes.

#include <filesystem>
#include <optional>
#include <string>

namespace vizo {

// Nothing when the file cannot be opened or read, or is not a regular file (a folder would
// throw from deep inside the library, a FIFO would block).
std::optional<std::string> ReadFileText(const std::filesystem::path& file);

// What stands at a path that is about to be read as a file.
enum class InputFile { Readable, Missing, NotRegular, Unreadable };

// Checks without blocking: a FIFO, a device or a folder named like a data file is
// NotRegular (opening a FIFO to read from it waits for a writer that never comes). Links are
// followed.
InputFile CheckInputFile(const std::filesystem::path& file);

}  // namespace vizo
