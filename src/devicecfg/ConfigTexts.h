#pragma once
// Captions, titles, scale texts and messages of the camera configuration dialog and its
// pickers, in the UI language columns of the text tables.

#include "texts/LangTexts.h"

namespace vizo {

struct ConfigTexts {
  LangTexts title, versionTitle, folderLabel;
  LangTexts menuSystem, menuTime, menuSensor, menuProtection, menuSecurity;
  LangTexts defaults, save, cancel, select;
  // Group titles.
  LangTexts drivingImpact, parkingImpact, motionSensor, voiceRecording, parkingEntry, securityLed, ledBlink,
      speakerVolume, timeZone, factoryReset, recordingQuality, lcdPowerSave, tempProtection, protectTemperature,
      restartTemperature, batteryVoltage, batteryProtection, protectVoltage, restartVoltage, voltageParking,
      parkingVoltage, deviceLanguage;
  // Option button captions (with their five leading spaces).
  LangTexts voiceOff, voiceOn, ledOff, ledOn, resetOff, resetOn, qualityHigh, qualityMiddle, qualityLow;
  LangTexts lcd30s, lcd60s, lcd3min, lcd5min, tempOff, tempOn, battery12, battery24, batteryOff, batteryOn,
      parkingVoltOff, parkingVoltOn;
  // Scale texts.
  LangTexts speakerLow, speakerOne, speakerHigh, lcdLow, lcdHigh, protectTempLow, protectTempHigh, restartTempLow,
      restartTempHigh, protectVolt12Low, protectVolt12High, protectVolt24Low, protectVolt24High, volt12Low, volt12High,
      volt24Low, volt24High, drivingLow, drivingMiddle, drivingHigh, sensitiveLow, sensitiveHigh, parkingTimeLow,
      parkingTimeHigh, ledBlinkLow, ledBlinkHigh;
  // Messages; "\n" separates the two lines of a box.
  LangTexts noFolder, createFile, notAvailable, saved, askDefaults;
};

extern const ConfigTexts kConfigTexts;

// The device language picker's rows: code and the name the Korean UI shows.
struct DeviceLanguageRow {
  int id;
  const char* code;
  const char* koreanName;
};
inline constexpr DeviceLanguageRow kDeviceLanguages[] = {
    {1226, "KOR", "한국어"}, {1227, "ENG", "영어"},         {1228, "RUS", "러시아어"},
    {1229, "CHN", "중국어"}, {1230, "ESP", "에스파니아어"}, {1231, "JPN", "일본어"},
};

}  // namespace vizo
