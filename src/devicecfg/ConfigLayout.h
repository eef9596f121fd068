#pragma once
// Where every part of the configuration dialog stands and which setup item it edits: the
// fixed parts, the page menu and the control groups of each page, as plain data.

#include <algorithm>
#include <array>
#include <initializer_list>

#include "devicecfg/ConfigTexts.h"
#include "devicecfg/DeviceSetup.h"

namespace vizo::cfgdlg {

struct Rect {
  int x, y, w, h;
};
struct Rgb {
  int r, g, b;
};

inline constexpr int kWidth = 880;
inline constexpr int kHeight = 538;
inline constexpr int kBackground = 207;

// Skin pictures: normal, pressed, hover, disabled (0: none).
struct Skin {
  int normal, pressed, hover, disabled;
};
inline constexpr Skin kMenuSkin{211, 210, 212, 210};
inline constexpr Skin kDialogButtonSkin{2231, 2232, 2233, 0};
inline constexpr Skin kPathSkin{2264, 2265, 2266, 0};
inline constexpr Skin kOptionSkin{2261, 2262, 2263, 2260};
inline constexpr Skin kToggleOffSkin{2280, 2281, 2282, 0};
inline constexpr Skin kToggleOnSkin{2277, 2278, 2279, 0};
inline constexpr int kSliderTrack = 2291;
inline constexpr int kSliderThumb = 2003;
inline constexpr int kSliderThumbWidth = 8;
inline constexpr int kSliderThumbHeight = 14;

inline constexpr Rgb kGreyText{153, 153, 153};
inline constexpr Rgb kHoverText{236, 88, 0};
inline constexpr Rgb kHighlight{254, 198, 3};
inline constexpr Rgb kTitleText{204, 204, 204};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kEditText{128, 128, 128};
inline constexpr Rgb kEditBack{25, 25, 25};
inline constexpr Rgb kEditBorder{51, 51, 51};
inline constexpr int kEditFontHeight = 15;

// Command ids of the fixed parts.
inline constexpr int kIdSave = 1088;
inline constexpr int kIdDefault = 1089;
inline constexpr int kIdPath = 1090;
inline constexpr int kIdCancel = 1064;
inline constexpr int kIdZoneSelect = 1114;
inline constexpr int kIdLanguageSelect = 1115;

inline constexpr Rect kTitle{25, 4, 760, 20};
inline constexpr Rect kDefault{810, 3, 60, 22};
inline constexpr Rect kFolderLabel{42, 38, 180, 22};
inline constexpr Rect kPathText{300, 38, 516, 22};
inline constexpr Rect kPath{822, 36, 32, 25};
inline constexpr Rect kVersionTitle{42, 473, 180, 22};
inline constexpr Rect kVersionLine{300, 473, 260, 22};
inline constexpr Rect kSave{376, 509, 60, 22};
inline constexpr Rect kCancel{444, 509, 60, 22};
inline constexpr Rect kZoneLine{594, 86, 188, 22};
inline constexpr Rect kZoneSelect{790, 86, 60, 22};
inline constexpr int kLanguageRow = 6;
inline constexpr Rect kLanguageCode{594, 44 + 42 * kLanguageRow, 188, 22};
inline constexpr Rect kLanguageSelect{790, 44 + 42 * kLanguageRow, 60, 22};

enum Page { kPageSystem = 0, kPageTime = 1, kPageSensor = 2, kPageLcd = 3, kPageProtection = 4, kPageSecurity = 5 };
inline constexpr int kPageCount = 6;

struct PageButton {
  int id;
  int page;
  const LangTexts* caption;
};
// The LCD page (1159) has nothing to show and gets no button.
inline constexpr PageButton kPageButtons[] = {
    {1156, kPageSystem, &kConfigTexts.menuSystem},     {1157, kPageTime, &kConfigTexts.menuTime},
    {1158, kPageSensor, &kConfigTexts.menuSensor},     {1160, kPageProtection, &kConfigTexts.menuProtection},
    {1161, kPageSecurity, &kConfigTexts.menuSecurity},
};
// Page captions end before the arrow at the right of the button.
inline constexpr int kMenuCaptionRoom = 190;
inline constexpr Rect PageButtonPlace(int shownIndex) { return {31, 77 + 42 * shownIndex, 217, 40}; }

// Row r of a page has its top at 44 + 42 r; a group's title box stands at x 300.
inline constexpr int RowY(int row) { return 44 + 42 * row; }
inline constexpr Rect TitlePlace(int row) { return {300, RowY(row), 180, 22}; }
inline constexpr Rect TogglePlace(int row) { return {284, RowY(row), 180, 22}; }

struct Option {
  int id;
  int x, w;
  const char* value;
  const LangTexts* caption;
};
struct OptionGroup {
  int page, row;
  SetupItem item;
  const LangTexts* title;  // nullptr: the row's title is a toggle
  int count;
  std::array<Option, 4> options;
};

// A group of the options given (at most four).
constexpr OptionGroup Group(int page, int row, SetupItem item, const LangTexts* title,
                            std::initializer_list<Option> options) {
  OptionGroup group{page, row, item, title, static_cast<int>(options.size()), {}};
  std::copy(options.begin(), options.end(), group.options.begin());
  return group;
}

inline constexpr OptionGroup kOptionGroups[] = {
    Group(kPageSystem, 1, SetupItem::VideoQuality, &kConfigTexts.recordingQuality,
          {{1150, 482, 80, "3", &kConfigTexts.qualityHigh},
           {1151, 582, 70, "2", &kConfigTexts.qualityMiddle},
           {1152, 672, 50, "1", &kConfigTexts.qualityLow}}),
    Group(kPageSystem, 2, SetupItem::AudioRecEnable, &kConfigTexts.voiceRecording,
          {{1095, 482, 100, "0", &kConfigTexts.voiceOff}, {1096, 582, 50, "1", &kConfigTexts.voiceOn}}),
    Group(kPageSystem, 4, SetupItem::ScreenAutoOffTime, nullptr,
          {{1227, 482, 54, "30", &kConfigTexts.lcd30s},
           {1228, 556, 54, "60", &kConfigTexts.lcd60s},
           {1229, 630, 54, "180", &kConfigTexts.lcd3min},
           {1230, 704, 54, "300", &kConfigTexts.lcd5min}}),
    Group(kPageSystem, 5, SetupItem::FactoryReset, &kConfigTexts.factoryReset,
          {{1116, 482, 50, "0", &kConfigTexts.resetOff}, {1117, 582, 100, "1", &kConfigTexts.resetOn}}),
    Group(kPageProtection, 1, SetupItem::TempProtectEnable, &kConfigTexts.tempProtection,
          {{1188, 482, 100, "0", &kConfigTexts.tempOff}, {1189, 582, 50, "1", &kConfigTexts.tempOn}}),
    Group(kPageProtection, 4, SetupItem::CarBatteryVoltage, &kConfigTexts.batteryVoltage,
          {{1192, 482, 50, "0", &kConfigTexts.battery12}, {1193, 582, 50, "1", &kConfigTexts.battery24}}),
    Group(kPageProtection, 5, SetupItem::BatteryProtectEnable, &kConfigTexts.batteryProtection,
          {{1194, 482, 100, "0", &kConfigTexts.batteryOff}, {1195, 582, 50, "1", &kConfigTexts.batteryOn}}),
    Group(kPageProtection, 8, SetupItem::VoltageParkingEnable, &kConfigTexts.voltageParking,
          {{1196, 482, 100, "0", &kConfigTexts.parkingVoltOff}, {1197, 632, 50, "1", &kConfigTexts.parkingVoltOn}}),
    Group(kPageSecurity, 1, SetupItem::SecurityLedEnable, &kConfigTexts.securityLed,
          {{1103, 482, 100, "0", &kConfigTexts.ledOff}, {1104, 582, 50, "1", &kConfigTexts.ledOn}}),
};

// Two buttons on one spot; the one of the item's state is shown, captioned with the title.
struct Toggle {
  int page, row;
  SetupItem item;
  int offId, onId;
  const LangTexts* title;
};
inline constexpr int kLcdToggleOff = 1203;
inline constexpr int kLcdToggleOn = 1204;
inline constexpr Toggle kToggles[] = {
    {kPageSystem, 4, SetupItem::ScreenAutoOff, kLcdToggleOff, kLcdToggleOn, &kConfigTexts.lcdPowerSave},
    {kPageSensor, 3, SetupItem::ParkingMotionEnable, 1169, 1172, &kConfigTexts.motionSensor},
    {kPageSensor, 4, SetupItem::AutoParkingEnable, 1171, 1170, &kConfigTexts.parkingEntry},
};

// A scale text: where it starts and how wide it is, and its text on a 12 V and a 24 V system
// (the same but for the voltage sliders).
struct Scale {
  int x, w;
  const LangTexts* text12;
  const LangTexts* text24;
};
struct SliderPlace {
  int id;
  int page, row;
  const LangTexts* title;  // nullptr: the row's title is a toggle
  int x, w, h;
  int labelX, labelW;
  bool labelRight;
  Scale low, middle, high;  // middle.text12 nullptr: none
  bool opaqueScales;
};
// A scale text that reads the same on both systems, and no scale text.
constexpr Scale Same(int x, int w, const LangTexts* text) { return {x, w, text, text}; }
inline constexpr Scale kNoScale{0, 0, nullptr, nullptr};
// A slider across the row (340 wide, value label 24 wide at 826 on its right); a middle scale
// text, when there is one, comes last.
constexpr SliderPlace WideSlider(int id, int page, int row, const LangTexts* title, Scale low, Scale high,
                                 Scale middle = kNoScale) {
  return {id, page, row, title, 482, 340, 22, 826, 24, false, low, middle, high, false};
}
// A voltage slider on the protection page: 334 wide, a 30 wide label, opaque scale texts that
// change with the system voltage.
constexpr SliderPlace VoltageSlider(int id, int row, const LangTexts* title, Scale low, Scale high) {
  return {id, kPageProtection, row, title, 482, 334, 22, 820, 30, false, low, kNoScale, high, true};
}

inline constexpr SliderPlace kSliders[] = {
    WideSlider(1111, kPageSystem, 3, &kConfigTexts.speakerVolume, Same(482, 50, &kConfigTexts.speakerLow),
               Same(722, 100, &kConfigTexts.speakerHigh), Same(532, 100, &kConfigTexts.speakerOne)),
    WideSlider(1091, kPageSensor, 1, &kConfigTexts.drivingImpact, Same(482, 50, &kConfigTexts.drivingLow),
               Same(772, 50, &kConfigTexts.drivingHigh), Same(532, 50, &kConfigTexts.drivingMiddle)),
    WideSlider(1092, kPageSensor, 2, &kConfigTexts.parkingImpact, Same(482, 50, &kConfigTexts.sensitiveLow),
               Same(772, 50, &kConfigTexts.sensitiveHigh)),
    {1093, kPageSensor, 3, nullptr, 482, 140, 14, 627, 24, false, Same(482, 50, &kConfigTexts.sensitiveLow), kNoScale,
     Same(572, 50, &kConfigTexts.sensitiveHigh), false},
    {1094, kPageSensor, 3, nullptr, 681, 140, 14, 826, 24, false, Same(681, 50, &kConfigTexts.sensitiveLow), kNoScale,
     Same(771, 50, &kConfigTexts.sensitiveHigh), false},
    {1102, kPageSensor, 4, nullptr, 480, 338, 22, 826, 24, false, Same(480, 50, &kConfigTexts.parkingTimeLow), kNoScale,
     Same(768, 50, &kConfigTexts.parkingTimeHigh), false},
    WideSlider(1190, kPageProtection, 2, &kConfigTexts.protectTemperature, Same(482, 100, &kConfigTexts.protectTempLow),
               Same(722, 100, &kConfigTexts.protectTempHigh)),
    WideSlider(1191, kPageProtection, 3, &kConfigTexts.restartTemperature, Same(482, 100, &kConfigTexts.restartTempLow),
               Same(722, 100, &kConfigTexts.restartTempHigh)),
    VoltageSlider(1198, 6, &kConfigTexts.protectVoltage,
                  {482, 100, &kConfigTexts.protectVolt12Low, &kConfigTexts.protectVolt24Low},
                  {716, 100, &kConfigTexts.protectVolt12High, &kConfigTexts.protectVolt24High}),
    VoltageSlider(1199, 7, &kConfigTexts.restartVoltage, {482, 100, &kConfigTexts.volt12Low, &kConfigTexts.volt24Low},
                  {716, 100, &kConfigTexts.volt12High, &kConfigTexts.volt24High}),
    VoltageSlider(1200, 9, &kConfigTexts.parkingVoltage, {482, 100, &kConfigTexts.volt12Low, &kConfigTexts.volt24Low},
                  {716, 100, &kConfigTexts.volt12High, &kConfigTexts.volt24High}),
    {1105, kPageSecurity, 2, &kConfigTexts.ledBlink, 482, 328, 22, 816, 34, true,
     Same(482, 150, &kConfigTexts.ledBlinkLow), kNoScale, Same(660, 150, &kConfigTexts.ledBlinkHigh), false},
};
// Slider top, value label top and scale text top relative to the row's top.
inline constexpr int kSliderTop = -7;
inline constexpr int kLabelTop = -2;
inline constexpr int kScaleTop = 7;

// The time zone group on the Time Settings page.
inline constexpr int kZoneRow = 1;

}  // namespace vizo::cfgdlg
