#pragma once
// Replacing a file without ever leaving a half-written one: the new content goes into a
// temporary file in the same folder, is flushed to the disk, and only then renamed over the
// old file. A failure at any step (a full disk, a card pulled out) leaves the old file as it
// was and removes the temporary file.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vizo {

// How a replaced file's mode is chosen: the old file's mode, or the default mode for a new
// file. With clearReadOnly the owner may write the new file even when the old one was
// read-only (saving the camera's settings does that; everything else keeps the mode).
// With keepExisting the new file never replaces one of the same name: the write fails
// with "File exists" instead (for backups, which must never overwrite an earlier backup).
struct AtomicWriteOptions {
  bool clearReadOnly = false;
  bool keepExisting = false;
};

// Writes bytes as the new content of file. False, with the reason in error when given,
// when the file could not be replaced.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr,
                         AtomicWriteOptions options = {});

// For a writer that can only write to a path (an image encoder, say): write fills the
// temporary file and returns whether it succeeded; the result is then flushed and renamed
// over file as above.
bool ReplaceFileAtomically(const std::filesystem::path& file,
                           const std::function<bool(const std::filesystem::path& temporary)>& write,
                           std::string* error = nullptr, AtomicWriteOptions options = {});

// Renames from to to unless something named to exists already; false with errno set (EEXIST
// for a name that is taken) when it did not rename.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// Test seam: lets at most this many more bytes reach the disk through these functions, as a
// disk that fills up would, then every write fails with "No space left on device";
// std::nullopt (the default) means no limit.
void SetDiskSpaceForTesting(std::optional<std::size_t> bytes);

}  // namespace vizo
