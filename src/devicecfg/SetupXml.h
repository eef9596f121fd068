#pragma once
// Reading and writing the camera's settings file "setup.xml".

#include <filesystem>
#include <string>
#include <string_view>

#include "devicecfg/DeviceSetup.h"

namespace vizo {

enum class SetupReadFailure { None, Unreadable, Empty, Malformed };

struct SetupReadError {
  SetupReadFailure kind = SetupReadFailure::None;
  std::string detail;  // the parser's message for a malformed file
};

// Reads the file into the setup, changing only the items the file names (the caller resets
// to defaults first). Accepts both key sets the camera firmware has used. Returns false,
// with the setup untouched, when the file cannot be read, is empty or is not well-formed
// XML; error (when given) says which.
bool LoadSetupXML(const std::filesystem::path& file, DeviceSetup& setup, SetupReadError* error = nullptr);
// The same for the file's text.
bool ParseSetupXML(std::string_view text, DeviceSetup& setup, SetupReadError* error = nullptr);

// The whole file text as written: UTF-8 without byte-order mark, CR LF line ends, every
// value held to the configuration dialog's ranges (HeldToDialogRanges).
std::string SetupXmlText(const DeviceSetup& setup);

// Replaces the whole file (see AtomicFile.h: a failed save leaves the old file as it was),
// clearing a read-only mark as the camera's tools do. Returns false, with the reason in
// error when given, when it could not be written or holds an over-long text
// (SetupWriteProblem), which is refused rather than cut.
bool SaveSetupXML(const DeviceSetup& setup, const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace vizo
