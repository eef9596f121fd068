/*
 * Works out the viewer's folders from environment variables, with fallbacks under the home folder.
 * The settings file, the registry file and the lookup of the pictures folder go through
 * ConfigHome, so XDG_CONFIG_HOME moves them together. PrivateTempFolder alone touches the disk to
 * create or change something; the other functions leave creating the folders to their callers.
 */
#include "platform/AppPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace vizo {
namespace {

std::filesystem::path HomeFolder() {
  // An unset or empty HOME gives "/", so the settings then resolve below "/.config".
  const char* home = std::getenv("HOME");
  return (home && *home) ? std::filesystem::path(home) : std::filesystem::path("/");
}

std::filesystem::path EnvFolder(const char* name, const std::filesystem::path& fallback) {
  const char* value = std::getenv(name);
  // XDG says relative values are invalid and must be ignored.
  if (value && *value == '/') return value;
  return fallback;
}

// Reads XDG_PICTURES_DIR="$HOME/Pictures" from user-dirs.dirs, as xdg-user-dir does.
std::optional<std::filesystem::path> PicturesFromUserDirs() {
  std::ifstream in(ConfigHome() / "user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=";
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // The slash after $HOME is skipped too, because joining a path that starts with "/" would
    // discard the home folder: "$HOME/Pictures" leaves "Pictures".
    if (value.rfind("$HOME", 0) == 0) return HomeFolder() / value.substr(value.size() > 5 && value[5] == '/' ? 6 : 5);
    if (!value.empty() && value.front() == '/') return std::filesystem::path(value);
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path ConfigHome() { return EnvFolder("XDG_CONFIG_HOME", HomeFolder() / ".config"); }

std::filesystem::path ViewerSettingsPath() { return ConfigHome() / "vizoviewer" / "vizoviewer.ini"; }

std::filesystem::path RegistryFilePath() { return ConfigHome() / "Orvanta" / "registry.ini"; }

std::filesystem::path CaptureFolder() {
  return PicturesFromUserDirs().value_or(HomeFolder() / "Pictures") / "VizoViewer";
}

std::optional<std::filesystem::path> PrivateTempFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::filesystem::path folder = (runtime && *runtime == '/')
                                     ? std::filesystem::path(runtime) / "vizoviewer"
                                     : std::filesystem::path("/tmp") / ("vizoviewer-" + std::to_string(::getuid()));
  // A folder left from an earlier run is fine here; the checks below decide whether it can be
  // used.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  struct stat info {};
  // lstat: a symlink planted in /tmp by someone else must not be followed.
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) return std::nullopt;
  // Any group or other permission bit triggers the tightening: 0755 & 0077 is 0055, so the mode is
  // reset to 0700.
  if ((info.st_mode & 0077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return std::nullopt;
  return folder;
}

}  // namespace vizo
