#pragma once
// The main window's face as data: every control's id, place, pictures, tooltip row, and the
// skinned texts with their fonts and colours. The real window and the skin preview both lay
// themselves out from these tables.

#include <cstdint>

namespace vizo::mainwnd {

// Control ids of the main window.
enum Id : int {
  kClose = 1000,
  kMinimize = 1001,
  kNothing = 1002,
  kCardFolder = 1003,
  kMap = 1004,
  kCapture = 1005,
  kConfig = 1006,
  kNormalShown = 1007,
  kEventShown = 1008,
  kParkingShown = 1009,
  kPrint = 1010,
  kNormalHidden = 1011,
  kFullScreen = 1012,
  kEventHidden = 1013,
  kAbout = 1014,
  kParkingHidden = 1015,
  kCamera1 = 1016,
  kMemo = 1021,
  kPreviousFile = 1023,
  kPreviousBookmark = 1024,
  kStepBack = 1025,
  kPause = 1026,
  kStepForward = 1027,
  kNextBookmark = 1028,
  kNextFile = 1029,
  kSoundOn = 1030,
  kOrderDescending = 1031,
  kSoundOff = 1032,
  kOrderAscending = 1033,
  kSeek = 1034,
  kVolume = 1035,
  kStop = 1036,
  kBrightness = 1037,
  kPlay = 1042,
  kSlower = 1043,
  kFaster = 1044,
  kSpeed = 1045,
  kIndexList = 1057,
  kGaugeFirst = 2300,
  kMemoDisplay = 26000,
  kCurrentSpeed = 27000,
};

struct Rect {
  int x, y, w, h;
};

inline constexpr Rect kWindow{0, 0, 1024, 600};
inline constexpr int kBackground = 2001;
inline constexpr int kLogo = 372;
inline constexpr int kAboutLogo = 373;
inline constexpr int kLogoX = 86, kLogoY = 10;

// A skinned button: pictures normal, pressed, hover, disabled (0 = the normal one); tooltip row
// of the text table, -1 for none; shown at start or hidden until its turn (second faces).
struct Button {
  int id;
  Rect place;
  int normal, pressed, hover, disabled;
  int tooltipRow;
  bool shownAtStart;
};

inline constexpr Button kButtons[] = {
    {kCardFolder, {565, 6, 52, 25}, 2012, 2013, 2014, 2011, 48, true},
    {kMap, {622, 6, 52, 25}, 2016, 2017, 2018, 2015, 49, true},
    {kCapture, {679, 6, 52, 25}, 2022, 2023, 2024, 2021, 50, true},
    {kPrint, {736, 6, 52, 25}, 2064, 2065, 2066, 2063, 51, true},
    {kFullScreen, {793, 6, 52, 25}, 2268, 2269, 2270, 2267, 52, true},
    {kConfig, {850, 6, 52, 25}, 2026, 2027, 2028, 2025, 53, true},
    {kAbout, {907, 6, 52, 25}, 2271, 2272, 2273, 2271, -1, true},
    {kMinimize, {961, 10, 24, 16}, 2032, 2033, 2034, 2031, 54, true},
    {kClose, {986, 10, 24, 16}, 2036, 2037, 2038, 2036, 55, true},
    {kCamera1, {298, 17, 228, 22}, 2283, 2283, 2283, 2283, -1, true},
    {kPreviousFile, {11, 573, 23, 16}, 2042, 2043, 2044, 2041, 62, true},
    {kPreviousBookmark, {37, 573, 23, 16}, 2046, 2047, 2048, 2045, 63, true},
    {kStepBack, {63, 573, 23, 16}, 2052, 2053, 2054, 2051, 64, true},
    {kPlay, {89, 573, 23, 16}, 2156, 2157, 2158, 2155, 66, false},
    {kPause, {89, 573, 23, 16}, 2162, 2163, 2164, 2161, 65, true},
    {kStepForward, {115, 573, 23, 16}, 2166, 2167, 2168, 2165, 67, true},
    {kNextBookmark, {141, 573, 23, 16}, 2172, 2173, 2174, 2171, 68, true},
    {kNextFile, {167, 573, 23, 16}, 2176, 2177, 2178, 2175, 69, true},
    {kSoundOn, {688, 574, 23, 16}, 2182, 2183, 2184, 0, 70, true},
    {kSoundOff, {688, 574, 23, 16}, 2186, 2186, 2186, 0, 71, false},
    {kMemo, {990, 317, 24, 22}, 2192, 2193, 2194, 2191, 58, true},
    {kNormalShown, {820, 40, 54, 23}, 2198, 2199, 2200, 0, 74, true},
    {kNormalHidden, {820, 40, 54, 23}, 2201, 2202, 2203, 0, 74, false},
    {kEventShown, {871, 40, 54, 23}, 2500, 2501, 2502, 0, 75, true},
    {kEventHidden, {871, 40, 54, 23}, 2503, 2504, 2505, 0, 75, false},
    {kParkingShown, {932, 40, 54, 23}, 2506, 2507, 2508, 0, 76, true},
    {kParkingHidden, {932, 40, 54, 23}, 2509, 2510, 2511, 0, 76, false},
    {kOrderAscending, {985, 41, 24, 22}, 2239, 2240, 2241, 2238, 57, true},
    {kOrderDescending, {985, 41, 24, 22}, 2243, 2244, 2245, 2242, 56, false},
    {kSlower, {10, 496, 23, 16}, 2247, 2248, 2249, 2246, 59, true},
    {kSpeed, {34, 496, 30, 16}, 2251, 2252, 2253, 2251, 60, true},
    {kFaster, {65, 496, 23, 16}, 2255, 2256, 2257, 2254, 61, true},
    // Never shown: the stop command, a button that does nothing.
    {kStop, {0, 0, 1, 1}, 0, 0, 0, 0, -1, false},
    {kNothing, {0, 0, 1, 1}, 0, 0, 0, 0, -1, false},
};

// The three kinds' buttons: shown face, hidden face, caption row.
struct KindButtons {
  int shown, hidden, captionRow;
};
inline constexpr KindButtons kKindButtons[] = {
    {kNormalShown, kNormalHidden, 4},
    {kEventShown, kEventHidden, 5},
    {kParkingShown, kParkingHidden, 6},
};

struct Slider {
  int id;
  Rect place;
  int track, thumb;
  int maximum;
  int tooltipRow;
};
inline constexpr int kThumbWidth = 8;
inline constexpr Slider kSliders[] = {
    {kSeek, {90, 497, 720, 14}, 2004, 2003, 720, -1},
    {kVolume, {712, 575, 100, 14}, 2005, 2003, 99, 72},
    {kBrightness, {580, 575, 100, 14}, 2005, 2003, 99, 77},
};

enum class Font { Normal, Bold, LargeBold, Arial14 };

struct Rgb {
  std::uint8_t r, g, b;
};

// A skinned text: its place, font, colours and the text-drawing format.
struct Text {
  int id;  // 0 for texts nobody addresses
  Rect place;
  Font font;
  Rgb text, back;
  int format;
  int textRow;  // row of the text table shown from the start, -1 for none
  int tooltipRow;
};

enum TextIndex {
  kMemoTitle,
  kSpeedText,
  kPlayTime,
  kTitle,
  kDistanceLabel,
  kDistance,
  kAverageLabel,
  kAverage,
  kSpeedLabel,
  kImpactLabel,
  kTextCount
};

inline constexpr Text kTexts[kTextCount] = {
    {0, {834, 315, 156, 26}, Font::Normal, {153, 153, 153}, {47, 47, 47}, 37, 1, -1},
    {kCurrentSpeed, {887, 526, 63, 15}, Font::LargeBold, {255, 204, 0}, {25, 25, 25}, 38, -1, -1},
    {0, {202, 571, 90, 20}, Font::LargeBold, {153, 153, 153}, {51, 51, 51}, 36, -1, 79},
    {0, {294, 571, 250, 20}, Font::LargeBold, {153, 153, 153}, {51, 51, 51}, 37, -1, 78},
    {0, {826, 548, 94, 20}, Font::Normal, {153, 153, 153}, {25, 25, 25}, 36, 2, -1},
    {0, {916, 548, 97, 20}, Font::Bold, {255, 255, 255}, {25, 25, 25}, 38, -1, -1},
    {0, {826, 569, 94, 20}, Font::Normal, {153, 153, 153}, {25, 25, 25}, 36, 3, -1},
    {0, {916, 569, 97, 20}, Font::Bold, {255, 255, 255}, {25, 25, 25}, 38, -1, -1},
    {0, {8, 524, 51, 18}, Font::Normal, {153, 153, 153}, {70, 70, 70}, 37, 14, -1},
    {0, {8, 544, 51, 18}, Font::Normal, {153, 153, 153}, {70, 70, 70}, 37, 15, -1},
};

// The memo display: a read-only multi-line edit.
inline constexpr Rect kMemoDisplayPlace{824, 343, 188, 47};
inline constexpr Rgb kMemoText{128, 128, 128}, kMemoBack{25, 25, 25};
inline constexpr int kMemoFontHeight = 14;

// The speed gauge: 88 pictures at one place, ids 2300, 2302 ... each with its disabled face id + 1.
inline constexpr Rect kGaugePlace{851, 418, 135, 112};
inline constexpr int kGaugeCount = 88;

// Captions and colours of the captioned buttons.
inline constexpr Rgb kCameraCaption{204, 204, 204};
inline constexpr Rgb kSpeedCaption{153, 153, 153}, kSpeedCaptionHover{224, 134, 0};
inline constexpr Rgb kKindCaption{153, 153, 153}, kKindCaptionHover{255, 255, 255};

// The value tooltips of the sliders (white on 51,51,51).
inline constexpr int kSeekTipWidth = 46, kVolumeTipWidth = 20, kBrightnessTipWidth = 30, kTipHeight = 20;

// Satellites and views.
inline constexpr Rect kVideoView{10, 42, 800, 450};
inline constexpr Rect kListPanel{819, 73, 198, 234};
inline constexpr Rect kGraphStrip{90, 521, 720, 43};
inline constexpr Rect kSmallMap{10, 42, 300, 150};  // relative to the window's top-left
inline constexpr int kLargeMapWidth = 500, kLargeMapHeight = 600;
inline constexpr Rect kCaptureMap{0, 0, 300, 450};

}  // namespace vizo::mainwnd
