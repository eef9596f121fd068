#pragma once
// The camera's settings as the configuration dialog edits them: every item held as text,
// each with an "offered" flag that says whether the dialog shows a control for it.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "devicecfg/LocalClock.h"

namespace vizo {

// Items in model order (identity texts first).
enum class SetupItem : std::size_t {
  ModelName,
  HwVersion,
  SwVersion,
  DrivingImpactSensi,
  ParkingImpactSensi,
  ParkingMotionEnable,
  FrontMotionSensi,
  RearMotionSensi,
  AudioRecEnable,
  SpeakerVolume,
  AutoParkingEnable,
  ParkingEntryTime,
  SecurityLedEnable,
  SecurityLedPeriod,
  SecurityLedColour,
  SecurityLedMotionAlert,
  ClockSetting,
  ClockDate,  // "%04d / %02d / %02d"
  ClockTime,  // "%02d : %02d : %02d"
  TimeZone,
  FactoryReset,
  VideoQuality,
  ScreenAutoOff,
  ScreenAutoOffTime,
  TempProtectEnable,
  ProtectTemperature,
  RestartTemperature,
  CarBatteryVoltage,
  BatteryCalibration,
  BatteryProtectEnable,
  BatteryProtectVoltage,
  RestartVoltage,
  VoltageParkingEnable,
  ParkingJudgeVoltage,
  DeviceLanguage,
};

inline constexpr std::size_t kSetupItemCount = static_cast<std::size_t>(SetupItem::DeviceLanguage) + 1;

// A stable name per item for listings: the id the file uses where there is one.
std::string_view SetupItemName(SetupItem item);

class DeviceSetup {
 public:
  const std::string& get(SetupItem item) const { return values_[Index(item)]; }
  void set(SetupItem item, std::string value) { values_[Index(item)] = std::move(value); }

  bool isOffered(SetupItem item) const { return offered_[Index(item)]; }
  void setOffered(SetupItem item, bool offered) { offered_[Index(item)] = offered; }

  // Every item to its default. The versions are emptied only with clearIdentity; the model
  // name is never touched; the clock texts take the given moment. Offered flags stay.
  void ResetToDefaults(bool clearIdentity, const ClockReading& now);
  void ResetToDefaults(bool clearIdentity) { ResetToDefaults(clearIdentity, LocalNow()); }

  // Fills the two clock texts from a moment.
  void SetClockTexts(const ClockReading& moment);

  bool operator==(const DeviceSetup&) const = default;

 private:
  static constexpr std::size_t Index(SetupItem item) { return static_cast<std::size_t>(item); }

  std::array<std::string, kSetupItemCount> values_{};
  std::array<bool, kSetupItemCount> offered_{};
};

// Marks the items the configuration dialog shows controls for; all others stay as they are.
void OfferConfigDialogItems(DeviceSetup& setup);

}  // namespace vizo
