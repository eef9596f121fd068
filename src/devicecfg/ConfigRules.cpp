/*
 * Turns slider positions into setting texts and back, moves voltages between 12 V and 24 V
 * systems, and limits a setup before it is written. One constant table drives the slider work: a
 * lookup by control id gives the row, and the two conversions run its arithmetic in opposite
 * directions. Limiting a whole setup sends the table's items through both conversions, so the text
 * that comes out is one a slider could have made. No state is kept here; the changing functions
 * work on the setup passed in.
 */
#include "devicecfg/ConfigRules.h"

#include <algorithm>
#include <cmath>

#include "devicecfg/TimeZoneTable.h"
#include "platform/NumText.h"

namespace vizo {
namespace {

using enum SetupItem;

// Columns are id, item, last position, step, base, voltage flag and 24 V base. ParkingEntryTime
// runs from 5 to 3 x 5 + 5 = 20, and BatteryProtectVoltage from 11.8 to 12.5 V, or 23.8 to 24.5 V
// on a 24 V system.
constexpr std::array<SliderRule, 13> kSliderRules{{
    {1111, SpeakerVolume, 5, 1, 0},
    {1201, ScreenAutoOffTime, 9, 5, 15},
    {1091, DrivingImpactSensi, 9, 1, 0},
    {1092, ParkingImpactSensi, 2, 1, 1},
    {1093, FrontMotionSensi, 2, 1, 1},
    {1094, RearMotionSensi, 2, 1, 1},
    {1102, ParkingEntryTime, 3, 5, 5},
    {1190, ProtectTemperature, 6, 5, 70},
    {1191, RestartTemperature, 8, 5, 20},
    {1198, BatteryProtectVoltage, 7, 1, 118, true, 238},
    {1199, RestartVoltage, 10, 1, 120, true, 240},
    {1200, ParkingJudgeVoltage, 10, 1, 120, true, 240},
    {1105, SecurityLedPeriod, 190, 10, 100},
}};

constexpr SetupItem kSwitchItems[] = {
    ParkingMotionEnable,  AudioRecEnable,       AutoParkingEnable,      SecurityLedEnable,
    ScreenAutoOff,        TempProtectEnable,    FactoryReset,           ClockSetting,
    BatteryProtectEnable, VoltageParkingEnable, SecurityLedMotionAlert,
};

int Base(const SliderRule& rule, bool volt24) { return rule.voltage && volt24 ? rule.base24 : rule.base; }

}  // namespace

const std::array<SliderRule, 13>& SliderRules() { return kSliderRules; }

const SliderRule* FindSliderRule(int sliderId) {
  const auto it = std::find_if(kSliderRules.begin(), kSliderRules.end(),
                               [sliderId](const SliderRule& rule) { return rule.id == sliderId; });
  // The pointer leads into the constant table and stays valid for the whole run; an unknown id
  // gives nullptr, which callers must check.
  return it == kSliderRules.end() ? nullptr : &*it;
}

std::string SliderValueText(const SliderRule& rule, int position, bool volt24) {
  position = std::clamp(position, 0, rule.maxPosition);
  if (rule.voltage) return VoltText(position + Base(rule, volt24));
  return FormatInt(static_cast<long long>(position) * rule.step + rule.base);
}

int SliderPosition(const SliderRule& rule, std::string_view text, bool volt24) {
  // Whole-number division drops to the step below: "92" for ProtectTemperature gives (92 - 70) / 5
  // = 4, which reads back as 90. The 64-bit arithmetic keeps extreme inputs from overflowing
  // before the clamp.
  const long long offset = rule.voltage ? static_cast<long long>(VoltTenths(text)) - Base(rule, volt24)
                                        : (static_cast<long long>(WToI(text)) - rule.base) / rule.step;
  return static_cast<int>(std::clamp<long long>(offset, 0, rule.maxPosition));
}

int VoltTenths(std::string_view text) {
  const double tenths = WToF(text) * 10.0;
  // Nudged away from zero before truncating: decimal tenths are never exact in binary.
  const double nudged = tenths + (tenths < 0 ? -1e-6 : 1e-6);
  // Converting NaN to int is undefined and the clamp would let it through, so it is caught first;
  // infinities end at the 1e9 bounds, which fit an int.
  if (std::isnan(nudged)) return 0;
  return static_cast<int>(std::trunc(std::clamp(nudged, -1e9, 1e9)));
}

std::string VoltText(int tenths) { return FormatFixed(tenths / 10.0, 1); }

bool IsBattery24Volt(const DeviceSetup& setup) { return WToI(setup.get(CarBatteryVoltage)) == 1; }

void SwitchBatteryVoltage(DeviceSetup& setup, bool to24) {
  setup.set(CarBatteryVoltage, to24 ? "1" : "0");
  struct Limit {
    SetupItem item;
    int above12;  // to 12 V: moved down when above this
    int below24;  // to 24 V: moved up when below this
  };
  constexpr Limit kLimits[] = {
      {BatteryProtectVoltage, 128, 238},
      {RestartVoltage, 130, 240},
      {ParkingJudgeVoltage, 130, 245},
  };
  // Example to 24 V: a protect voltage of "12.0" is 120, below 238, and becomes "24.0". A text
  // that needs no move is still rewritten with one decimal.
  for (const Limit& limit : kLimits) {
    int tenths = VoltTenths(setup.get(limit.item));
    if (to24 && tenths < limit.below24) tenths += 120;
    if (!to24 && tenths > limit.above12) tenths -= 120;
    setup.set(limit.item, VoltText(tenths));
  }
}

int NormalizeScreenAutoOff(DeviceSetup& setup) {
  const int seconds = WToI(setup.get(ScreenAutoOffTime));
  const auto it = std::find(kScreenOffSeconds.begin(), kScreenOffSeconds.end(), seconds);
  const int index = it == kScreenOffSeconds.end() ? 0 : static_cast<int>(it - kScreenOffSeconds.begin());
  setup.set(ScreenAutoOffTime, FormatInt(kScreenOffSeconds[index]));
  setup.set(ScreenAutoOff, "1");
  return index;
}

bool IsSwitchItem(SetupItem item) {
  return std::find(std::begin(kSwitchItems), std::end(kSwitchItems), item) != std::end(kSwitchItems);
}

void NormalizeSwitchItems(DeviceSetup& setup) {
  // The file writer takes only the exact text "1" as on, so "01" has to become "1" here.
  for (SetupItem item : kSwitchItems) setup.set(item, FormatInt(WToI(setup.get(item))));
}

DeviceSetup HeldToDialogRanges(const DeviceSetup& setup) {
  DeviceSetup held = setup;
  const bool volt24 = IsBattery24Volt(setup);
  for (const SliderRule& rule : kSliderRules) {
    const std::string& text = setup.get(rule.item);
    if (rule.item == ScreenAutoOffTime) {
      // The duration buttons give times beyond the slider's scale.
      const int seconds = WToI(text);
      if (std::find(kScreenOffSeconds.begin(), kScreenOffSeconds.end(), seconds) != kScreenOffSeconds.end()) {
        held.set(rule.item, FormatInt(seconds));
        continue;
      }
    }
    // Text to position and back again. On a 12 V system a protect voltage of "24.0" is 240 - 118 =
    // 122, held to position 7, and comes out as "12.5".
    held.set(rule.item, SliderValueText(rule, SliderPosition(rule, text, volt24), volt24));
  }
  // The other switches are written TRUE or FALSE; this one as its text.
  held.set(SecurityLedMotionAlert, setup.get(SecurityLedMotionAlert) == "1" ? "1" : "0");
  const auto clampText = [&](SetupItem item, int low, int high) {
    held.set(item, FormatInt(std::clamp(WToI(setup.get(item)), low, high)));
  };
  // A zone read from a file stays as written ("09"); only one off the zone table is held.
  const int zone = WToI(setup.get(TimeZone));
  if (zone < kMinZoneOffset || zone > kMaxZoneOffset) clampText(TimeZone, kMinZoneOffset, kMaxZoneOffset);
  // Video quality and battery voltage are written as words that cover every value.
  clampText(SecurityLedColour, 0, 2);
  // No control sets the calibration; a correction of the gauge beyond +-9.9 V is no correction.
  const double calibration = WToF(setup.get(BatteryCalibration));
  // Written as a negated test so that NaN, which fails every comparison, is replaced too; it
  // becomes "+9.9".
  if (!(std::fabs(calibration) <= 9.9)) held.set(BatteryCalibration, calibration < 0 ? "-9.9" : "+9.9");
  return held;
}

std::optional<std::string> SetupWriteProblem(const DeviceSetup& setup) {
  constexpr std::pair<SetupItem, const char*> kTexts[] = {{ModelName, "model name"}, {SwVersion, "software version"}};
  for (const auto& [item, name] : kTexts) {
    // The size counts bytes, not characters: 22 Hangul syllables in UTF-8 are 66 bytes and are
    // refused, while exactly 64 bytes pass.
    if (setup.get(item).size() > kMaxSetupTextBytes) {
      return std::string("the ") + name + " is longer than " + FormatInt(static_cast<long long>(kMaxSetupTextBytes)) +
             " bytes (" + FormatInt(static_cast<long long>(setup.get(item).size())) + ")";
    }
  }
  return std::nullopt;
}

}  // namespace vizo
