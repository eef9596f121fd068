#pragma once
// The display system the viewer asks Qt for. The viewer places its own windows (the rear window
// and the maps beside the main window, boxes over it), which a Wayland client cannot do: in a
// Wayland session it runs on X11 through XWayland, unless the user chose a platform.

#include <optional>
#include <string>

namespace vizo {

struct DisplayEnvironment {
  const char* qpaPlatform = nullptr;     // QT_QPA_PLATFORM
  const char* display = nullptr;         // DISPLAY
  const char* waylandDisplay = nullptr;  // WAYLAND_DISPLAY
  const char* sessionType = nullptr;     // XDG_SESSION_TYPE
};

// The environment of this process.
DisplayEnvironment CurrentDisplayEnvironment();

// The platform to set as QT_QPA_PLATFORM before the application starts, or nothing to leave Qt's
// own choice.
std::optional<std::string> PlatformToUse(const DisplayEnvironment& environment);

}  // namespace vizo
