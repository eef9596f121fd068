#include "app/DisplayPlatform.h"

#include <cstdlib>
#include <string_view>

namespace vizo {

namespace {
bool Set(const char* value) { return value && *value; }
}  // namespace

DisplayEnvironment CurrentDisplayEnvironment() {
  return {std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
          std::getenv("XDG_SESSION_TYPE")};
}

std::optional<std::string> PlatformToUse(const DisplayEnvironment& environment) {
  if (Set(environment.qpaPlatform)) return std::nullopt;  // the user's choice stands
  const bool wayland = Set(environment.waylandDisplay) ||
                       (Set(environment.sessionType) && std::string_view(environment.sessionType) == "wayland");
  // Without an X server to talk to (no XWayland) Wayland is all there is.
  if (wayland && Set(environment.display)) return std::string("xcb");
  return std::nullopt;
}

}  // namespace vizo
