#pragma once
// How the configuration dialog's controls turn into setup values and back: slider positions,
// option button values, the screen auto-off durations and the 12 V / 24 V battery switch.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "devicecfg/DeviceSetup.h"

namespace vizo {

// A slider's value rule. Whole numbers: value = position x step + base. Voltages: tenths of
// a volt = position + base (base24 on a 24 V system), shown "%.1f" volts.
struct SliderRule {
  int id;
  SetupItem item;
  int maxPosition;
  int step;
  int base;
  bool voltage = false;
  int base24 = 0;
};

// Speaker 1111, screen auto-off 1201, driving impact 1091, parking impact 1092, front and rear
// motion 1093 / 1094, parking entry 1102, temperatures 1190 / 1191, voltages 1198, 1199,
// 1200, LED blink 1105.
const SliderRule* FindSliderRule(int sliderId);
const std::array<SliderRule, 13>& SliderRules();

// The item text for a slider position (positions outside the slider are held at its ends).
std::string SliderValueText(const SliderRule& rule, int position, bool volt24);
// The slider position that shows an item text; values off the scale sit at its nearest end.
int SliderPosition(const SliderRule& rule, std::string_view text, bool volt24);

// A voltage text in tenths of a volt, truncated ("12.3" is 123; the binary error of 12.3 x 10
// must not make it 122).
int VoltTenths(std::string_view text);
// "%.1f" of tenths / 10.
std::string VoltText(int tenths);

bool IsBattery24Volt(const DeviceSetup& setup);

// The battery switch: stores the system voltage ("0" 12 V, "1" 24 V) and moves the three
// voltages across by 12.0 V where they lie on the other system's scale.
void SwitchBatteryVoltage(DeviceSetup& setup, bool to24);

// Screen auto-off durations of the four buttons, in seconds.
inline constexpr std::array<int, 4> kScreenOffSeconds{30, 60, 180, 300};
// What the dialog shows on opening: the time held to one of the durations (anything else
// becomes 30) and the screen auto-off switched on. Returns the selected duration's index.
int NormalizeScreenAutoOff(DeviceSetup& setup);

// The setup as it may be written: every value held to what the dialog's controls can make
// (a slider's scale, an option's values, the time zones, on/off), so a file read with
// values out of range (-2147483648, "1e999") is never written back that way. Values in
// range stay as they are.
DeviceSetup HeldToDialogRanges(const DeviceSetup& setup);

// The longest model name or version text written back, in bytes; the camera's own are a few
// dozen characters.
inline constexpr std::size_t kMaxSetupTextBytes = 64;
// Why the setup cannot be written (a text over kMaxSetupTextBytes), or nothing.
std::optional<std::string> SetupWriteProblem(const DeviceSetup& setup);

// The on/off items, which the dialog rewrites as "%d" of their number before showing them.
bool IsSwitchItem(SetupItem item);
void NormalizeSwitchItems(DeviceSetup& setup);

}  // namespace vizo
