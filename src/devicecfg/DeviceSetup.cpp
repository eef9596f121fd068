/*
 * Holds the fixed table of item names and default texts, and the routines that refill a setup from
 * it. The table is indexed by the numeric value of SetupItem, so its row order and the enum's must
 * match. A reset copies the defaults and then stamps the clock; the offered flags are set
 * separately and steer how the setup file is read and written.
 */
#include "devicecfg/DeviceSetup.h"

#include "platform/NumText.h"

namespace vizo {
namespace {

// One table row. The array length is fixed by the enum, but a row missing at the end would still
// compile and leave an empty name and default, and two swapped rows would give both items the
// wrong texts.
struct ItemInfo {
  std::string_view name;
  std::string_view defaultValue;
};

// Indexed by SetupItem. Items the file has no id for get a descriptive name.
constexpr std::array<ItemInfo, kSetupItemCount> kItems{{
    {"Name", ""},
    {"hwVersion", ""},
    {"FWVersion", ""},
    {"GSensorSensi", "5"},
    {"PmImpactSensi", "1"},
    {"PmMotionEnable", "1"},
    {"PmMotionSensi", "3"},
    {"PmMotionSensi2", "3"},
    {"AudioRecEnable", "1"},
    {"SpeakerVol", "3"},
    {"AutoPmEnable", "1"},
    {"AutoPmEnterTime", "10"},
    {"SecurityLEDEnable", "1"},
    {"SecurityLEDPeriod", "500"},
    {"SecurityLEDOperating", "2"},
    {"SecurityLEDMDWarning", "1"},
    {"ClockSetting", "0"},
    {"ClockDate", ""},
    {"ClockTime", ""},
    {"GMT", "09"},
    {"FactoryReset", "0"},
    {"VideoQuality", "3"},
    {"LcdAutoOff", "1"},
    {"LcdOffTime", "30"},
    {"TempSafeEnable", "1"},
    {"TempSafeValue", "90"},
    {"TempStableValue", "60"},
    {"CarBatVoltage", "0"},
    {"CarBatVoltCalib", "+0"},
    {"CarBatSafeEnable", "1"},
    {"CarBatSafeVoltage", "12.0"},
    {"CarBatStartVoltage", "12.3"},
    {"CarBatPmEnable", "1"},
    {"CarBatPmVoltage", "12.2"},
    {"language", "KOR"},
}};

}  // namespace

std::string_view SetupItemName(SetupItem item) { return kItems[static_cast<std::size_t>(item)].name; }

void DeviceSetup::ResetToDefaults(bool clearIdentity, const ClockReading& now) {
  for (std::size_t i = 0; i < kSetupItemCount; ++i) {
    const auto item = static_cast<SetupItem>(i);
    if (item == SetupItem::ModelName) continue;
    if (!clearIdentity && (item == SetupItem::HwVersion || item == SetupItem::SwVersion)) continue;
    values_[i] = kItems[i].defaultValue;
  }
  // Has to follow the loop, which has just emptied both clock texts with their defaults.
  SetClockTexts(now);
}

// The second argument of FormatInt is the least number of digits: 7 March 2024 gives "2024 / 03 /
// 07".
void DeviceSetup::SetClockTexts(const ClockReading& moment) {
  set(SetupItem::ClockDate,
      FormatInt(moment.year, 4) + " / " + FormatInt(moment.month, 2) + " / " + FormatInt(moment.day, 2));
  set(SetupItem::ClockTime,
      FormatInt(moment.hour, 2) + " : " + FormatInt(moment.minute, 2) + " : " + FormatInt(moment.second, 2));
}

void OfferConfigDialogItems(DeviceSetup& setup) {
  constexpr SetupItem kOffered[] = {
      SetupItem::DrivingImpactSensi,    SetupItem::ParkingImpactSensi, SetupItem::ParkingMotionEnable,
      SetupItem::FrontMotionSensi,      SetupItem::RearMotionSensi,    SetupItem::AudioRecEnable,
      SetupItem::SpeakerVolume,         SetupItem::AutoParkingEnable,  SetupItem::ParkingEntryTime,
      SetupItem::SecurityLedEnable,     SetupItem::SecurityLedPeriod,  SetupItem::TimeZone,
      SetupItem::FactoryReset,          SetupItem::VideoQuality,       SetupItem::ScreenAutoOff,
      SetupItem::ScreenAutoOffTime,     SetupItem::TempProtectEnable,  SetupItem::ProtectTemperature,
      SetupItem::RestartTemperature,    SetupItem::CarBatteryVoltage,  SetupItem::BatteryProtectEnable,
      SetupItem::BatteryProtectVoltage, SetupItem::RestartVoltage,     SetupItem::VoltageParkingEnable,
      SetupItem::ParkingJudgeVoltage,
  };
  // Run this before a setup file is parsed: LcdOffTime is skipped while ScreenAutoOff is not
  // offered. On writing, the same flag decides whether LcdOffTime appears, and SecurityLedPeriod's
  // flag decides for its own item.
  for (SetupItem item : kOffered) setup.setOffered(item, true);
}

}  // namespace vizo
