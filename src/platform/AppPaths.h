#pragma once
// Where the viewer keeps its own files on a Linux desktop (XDG base directories).
// Every function reads the environment when called, so tests can point them elsewhere.

#include <filesystem>
#include <optional>

namespace vizo {

// $XDG_CONFIG_HOME (default ~/.config).
std::filesystem::path ConfigHome();

// The viewer's settings file: ConfigHome()/vizoviewer/vizoviewer.ini.
std::filesystem::path ViewerSettingsPath();

// The small registry-style file for values other programs of the vendor may read:
// ConfigHome()/Orvanta/registry.ini.
std::filesystem::path RegistryFilePath();

// The user's pictures folder (from user-dirs.dirs, default ~/Pictures) + /VizoViewer.
std::filesystem::path CaptureFolder();

// A private per-user temporary folder, created with mode 0700 when missing:
// $XDG_RUNTIME_DIR/vizoviewer, or /tmp/vizoviewer-<uid>. Returns nothing when the
// folder cannot be made private to this user (it exists but belongs to someone else).
std::optional<std::filesystem::path> PrivateTempFolder();

}  // namespace vizo
