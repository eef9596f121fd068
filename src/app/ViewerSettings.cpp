/*
 * Turns the INI file into a ViewerSettings value and back, with bad or missing input replaced or
 * clamped on the way in. Each save loads the file afresh, changes its own keys and writes the
 * whole file again, so keys it does not know survive. Nothing is cached here: the caller holds the
 * settings and passes the path each time.
 */
#include "app/ViewerSettings.h"

#include <algorithm>

#include "app/IniFile.h"
#include "platform/NumText.h"

namespace vizo {
namespace {

// Leaves value untouched when the key is missing or empty, so the struct's default stands.
// Otherwise the number is clamped: "250" with limits 0 and 100 gives 100, "-5" gives 0.
void ReadLevel(const IniFile& ini, std::string_view key, int low, int high, int& value) {
  const auto text = ini.Get(kSettingsSection, key);
  if (text && !text->empty()) value = std::clamp(WToI(*text), low, high);
}

}  // namespace

ViewerSettings LoadViewerSettings(const std::filesystem::path& file) {
  const IniFile ini = IniFile::Load(file);
  ViewerSettings settings;
  if (auto dir = ini.Get(kSettingsSection, kKeyDir); dir && !dir->empty()) settings.dir = std::move(*dir);
  ReadLevel(ini, kKeyVolume, 0, 100, settings.volume);
  ReadLevel(ini, kKeyBright, 0, 100, settings.bright);
  ReadLevel(ini, kKeyMap, 0, 1, settings.map);
  ReadLevel(ini, kKeyMirrorCam1, 0, 1, settings.mirrorCam1);
  ReadLevel(ini, kKeyMirrorCam2, 0, 1, settings.mirrorCam2);
  return settings;
}

bool SaveViewerSettings(const std::filesystem::path& file, const ViewerSettings& settings) {
  IniFile ini = IniFile::Load(file);
  // DIR is not written here; StoreCardFolder writes it at the moment of choice.
  ini.Set(kSettingsSection, kKeyVolume, FormatInt(settings.volume));
  ini.Set(kSettingsSection, kKeyBright, FormatInt(settings.bright));
  ini.Set(kSettingsSection, kKeyMap, FormatInt(settings.map));
  ini.Set(kSettingsSection, kKeyMirrorCam1, FormatInt(settings.mirrorCam1));
  ini.Set(kSettingsSection, kKeyMirrorCam2, FormatInt(settings.mirrorCam2));
  return ini.Save(file);
}

bool WriteViewerSetting(const std::filesystem::path& file, std::string_view key, std::string_view value) {
  // A line break would end the value early and turn the rest into lines of their own.
  if (value.find_first_of("\r\n") != std::string_view::npos) return false;
  IniFile ini = IniFile::Load(file);
  ini.Set(kSettingsSection, key, value);
  return ini.Save(file);
}

std::string FolderWithSlash(std::string_view chosen) {
  std::string folder(chosen);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string StoreCardFolder(const std::filesystem::path& file, ViewerSettings& settings, std::string_view chosen) {
  std::string card = FolderWithSlash(chosen);
  settings.dir = card;
  // The result is dropped: the chosen folder counts for this run even when the file cannot be
  // written.
  WriteViewerSetting(file, kKeyDir, card);
  return card;
}

}  // namespace vizo
