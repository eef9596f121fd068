/*
 * Writes the camera's clock file, or removes it when the clock option is "0". The date comes from
 * the reading handed in and the time of day only from the setup's text; the shorter WriteClockFile
 * passes the local time as that reading.
 */
#include "devicecfg/ClockFile.h"

#include <array>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/NumText.h"
#include "platform/TextTrim.h"

namespace vizo {
namespace {

// Hour, minute and second from "hh : mm : ss"; empty parts are skipped, so "12::45" is 12:45:00.
std::array<int, 3> ClockParts(std::string_view text) {
  std::array<int, 3> parts{};
  std::size_t count = 0;
  text = TrimWhiteSpace(text);
  while (count < parts.size() && !text.empty()) {
    const auto colon = text.find(':');
    const std::string_view part = TrimWhiteSpace(text.substr(0, colon));
    // count moves on only for a part with text, so "9 : 5" gives 9, 5, 0, and nothing after a
    // third filled part is read.
    if (!part.empty()) parts[count++] = WToI(part);
    if (colon == std::string_view::npos) break;
    text.remove_prefix(colon + 1);
  }
  return parts;
}

}  // namespace

std::string ClockFileText(const ClockReading& today, std::string_view clockTimeText) {
  const auto [hour, minute, second] = ClockParts(clockTimeText);
  return FormatInt(today.year, 4) + '_' + FormatInt(today.month, 2) + '_' + FormatInt(today.day, 2) + '_' +
         FormatInt(hour, 2) + '_' + FormatInt(minute, 2) + '_' + FormatInt(second, 2);
}

bool WriteClockFile(const std::filesystem::path& folder, const DeviceSetup& setup, const ClockReading& today) {
  const std::filesystem::path file = folder / "time.cfg";
  if (setup.get(SetupItem::ClockSetting) == "0") {
    std::error_code error;
    // remove also returns false, without an error, when there was no file; only a real error leads
    // to the second try.
    if (!std::filesystem::remove(file, error) && error) std::filesystem::remove(file, error);
    return true;
  }
  return WriteFileAtomically(file, ClockFileText(today, setup.get(SetupItem::ClockTime)));
}

bool WriteClockFile(const std::filesystem::path& folder, const DeviceSetup& setup) {
  return WriteClockFile(folder, setup, LocalNow());
}

}  // namespace vizo
