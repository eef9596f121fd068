#pragma once
// The camera's clock file "time.cfg": present only when the camera is to set its clock
// at its next start, holding the date and time it should take.

#include <filesystem>
#include <string>
#include <string_view>

#include "devicecfg/DeviceSetup.h"
#include "devicecfg/LocalClock.h"

namespace vizo {

// "%04d_%02d_%02d_%02d_%02d_%02d" from today's date and the clock time text
// ("hh : mm : ss", parts separated by ':'; missing or empty parts count as 0).
std::string ClockFileText(const ClockReading& today, std::string_view clockTimeText);

// With the clock option exactly "0" removes folder/time.cfg (two attempts, failures
// ignored) and returns true. Otherwise writes the file from today's date and the setup's
// clock time text; returns false when it cannot be written.
bool WriteClockFile(const std::filesystem::path& folder, const DeviceSetup& setup, const ClockReading& today);
bool WriteClockFile(const std::filesystem::path& folder, const DeviceSetup& setup);

}  // namespace vizo
