/*
 * Pins down what a reset to defaults does to a device setup: which texts the items receive, which
 * items survive, and that the offered flags are left alone. A reset takes a flag that decides
 * whether the version items are cleared, and a clock reading from which the date and time texts
 * are made. Offering items and resetting them are independent steps, so neither undoes the other.
 */
#include <gtest/gtest.h>

#include "devicecfg/DeviceSetup.h"

namespace vizo {
namespace {

// Single-digit month, day, hour and minute, so the expected clock texts also prove the padding
// with zeros, as in "2012 / 03 / 05".
constexpr ClockReading kMoment{2012, 3, 5, 9, 7, 0};

TEST(DeviceSetupTest, DefaultsKeepIdentityUnlessAskedAndNeverTouchTheModelName) {
  DeviceSetup setup;
  setup.set(SetupItem::ModelName, "VZ-2");
  setup.set(SetupItem::HwVersion, "HW-B");
  setup.set(SetupItem::SwVersion, "1.0.7");
  // Differs from the default "09", so the check after the reset shows that ordinary items really
  // were overwritten.
  setup.set(SetupItem::TimeZone, "-05");

  setup.ResetToDefaults(false, kMoment);
  EXPECT_EQ(setup.get(SetupItem::ModelName), "VZ-2");
  EXPECT_EQ(setup.get(SetupItem::HwVersion), "HW-B");
  EXPECT_EQ(setup.get(SetupItem::SwVersion), "1.0.7");
  EXPECT_EQ(setup.get(SetupItem::TimeZone), "09");

  // With true, both version texts are emptied. The model name still stays.
  setup.ResetToDefaults(true, kMoment);
  EXPECT_EQ(setup.get(SetupItem::ModelName), "VZ-2");
  EXPECT_EQ(setup.get(SetupItem::HwVersion), "");
  EXPECT_EQ(setup.get(SetupItem::SwVersion), "");
}

TEST(DeviceSetupTest, DefaultValuesAndClockTexts) {
  DeviceSetup setup;
  setup.ResetToDefaults(true, kMoment);
  // The battery item is "0", a 12 V system, so the three voltage defaults must lie on the 12 V
  // scale. The model name and the versions are absent here because the test above covers them.
  const std::pair<SetupItem, const char*> expected[] = {
      {SetupItem::DrivingImpactSensi, "5"},
      {SetupItem::ParkingImpactSensi, "1"},
      {SetupItem::ParkingMotionEnable, "1"},
      {SetupItem::FrontMotionSensi, "3"},
      {SetupItem::RearMotionSensi, "3"},
      {SetupItem::AudioRecEnable, "1"},
      {SetupItem::SpeakerVolume, "3"},
      {SetupItem::AutoParkingEnable, "1"},
      {SetupItem::ParkingEntryTime, "10"},
      {SetupItem::SecurityLedEnable, "1"},
      {SetupItem::SecurityLedPeriod, "500"},
      {SetupItem::SecurityLedColour, "2"},
      {SetupItem::SecurityLedMotionAlert, "1"},
      {SetupItem::ClockSetting, "0"},
      {SetupItem::ClockDate, "2012 / 03 / 05"},
      {SetupItem::ClockTime, "09 : 07 : 00"},
      {SetupItem::TimeZone, "09"},
      {SetupItem::FactoryReset, "0"},
      {SetupItem::VideoQuality, "3"},
      {SetupItem::ScreenAutoOff, "1"},
      {SetupItem::ScreenAutoOffTime, "30"},
      {SetupItem::TempProtectEnable, "1"},
      {SetupItem::ProtectTemperature, "90"},
      {SetupItem::RestartTemperature, "60"},
      {SetupItem::CarBatteryVoltage, "0"},
      {SetupItem::BatteryCalibration, "+0"},
      {SetupItem::BatteryProtectEnable, "1"},
      {SetupItem::BatteryProtectVoltage, "12.0"},
      {SetupItem::RestartVoltage, "12.3"},
      {SetupItem::VoltageParkingEnable, "1"},
      {SetupItem::ParkingJudgeVoltage, "12.2"},
      {SetupItem::DeviceLanguage, "KOR"},
  };
  for (const auto& [item, value] : expected) EXPECT_EQ(setup.get(item), value) << SetupItemName(item);
}

TEST(DeviceSetupTest, DefaultsLeaveOfferedFlagsAlone) {
  DeviceSetup setup;
  OfferConfigDialogItems(setup);
  EXPECT_TRUE(setup.isOffered(SetupItem::SecurityLedPeriod));
  EXPECT_TRUE(setup.isOffered(SetupItem::ScreenAutoOff));
  EXPECT_FALSE(setup.isOffered(SetupItem::SecurityLedColour));
  EXPECT_FALSE(setup.isOffered(SetupItem::BatteryCalibration));
  EXPECT_FALSE(setup.isOffered(SetupItem::ClockSetting));
  EXPECT_FALSE(setup.isOffered(SetupItem::DeviceLanguage));
  // A copy taken before the reset, so the loop compares old flags with new ones instead of
  // repeating the list of offered items.
  const DeviceSetup before = setup;
  setup.ResetToDefaults(true, kMoment);
  // The cast relies on the enum values running from 0 to kSetupItemCount - 1 without gaps.
  for (std::size_t i = 0; i < kSetupItemCount; ++i) {
    const auto item = static_cast<SetupItem>(i);
    EXPECT_EQ(setup.isOffered(item), before.isOffered(item)) << SetupItemName(item);
  }
}

}  // namespace
}  // namespace vizo
