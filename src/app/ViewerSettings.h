#pragma once
// The viewer's own settings between runs: an INI file, section "SYSTEM".

#include <filesystem>
#include <string>
#include <string_view>

namespace vizo {

inline constexpr std::string_view kSettingsSection = "SYSTEM";
inline constexpr std::string_view kKeyDir = "DIR";
inline constexpr std::string_view kKeyVolume = "VOLUME";
inline constexpr std::string_view kKeyBright = "BRIGHT";
inline constexpr std::string_view kKeyMap = "MAP";
inline constexpr std::string_view kKeyMirrorCam1 = "MIRROR_CAM1";
inline constexpr std::string_view kKeyMirrorCam2 = "MIRROR_CAM2";
inline constexpr std::string_view kKeyConfig = "CONFIG";

struct ViewerSettings {
  std::string dir;     // last card folder chosen; the folder browser's starting selection
  int volume = 50;     // 0 ... 100
  int bright = 50;     // 0 ... 100; decoder offset = level * 3 - 150
  int map = 1;         // map window shown
  int mirrorCam1 = 0;  // front camera mirrored
  int mirrorCam2 = 0;  // rear camera mirrored

  bool operator==(const ViewerSettings&) const = default;
};

// Reads the six keys; a missing file, key or empty value keeps the default. Numbers read
// as _wtoi does (text that is not a number gives 0); levels are held to 0 ... 100 and
// flags to 0 or 1.
ViewerSettings LoadViewerSettings(const std::filesystem::path& file);

// Writes VOLUME, BRIGHT, MAP, MIRROR_CAM1 and MIRROR_CAM2, keeping everything else in the
// file. Returns false when the file could not be written (the viewer ignores that).
bool SaveViewerSettings(const std::filesystem::path& file, const ViewerSettings& settings);

// Writes one key of section "SYSTEM" (DIR when a card folder is chosen, CONFIG when the
// configuration folder is chosen). A value holding a line break is refused.
bool WriteViewerSetting(const std::filesystem::path& file, std::string_view key, std::string_view value);

// A chosen folder as the viewer holds it: a trailing '/' added unless it already ends
// with one (the root "/" stays as it is; empty text stays empty).
std::string FolderWithSlash(std::string_view chosen);

// After the user picked a card folder: keeps it as the last folder, writes DIR at once and
// returns the card folder.
std::string StoreCardFolder(const std::filesystem::path& file, ViewerSettings& settings, std::string_view chosen);

}  // namespace vizo
