// The display platform the viewer starts on: X11 in a Wayland session that has XWayland, the
// user's own choice always first.

#include <gtest/gtest.h>

#include "app/DisplayPlatform.h"

namespace vizo {
namespace {

// The environment is filled by position, so the order of its four values in the rows below
// matters.
struct PlatformCase {
  const char* what;
  DisplayEnvironment environment;
  const char* expected;  // nullptr: Qt chooses
};

class PlatformToUseTest : public testing::TestWithParam<PlatformCase> {};

TEST_P(PlatformToUseTest, ChoosesX11OnlyWhenWaylandWouldBePicked) {
  const PlatformCase& c = GetParam();
  const std::optional<std::string> platform = PlatformToUse(c.environment);
  // A null expected must not reach std::string, whose constructor needs a real string, so that
  // case is compared with nullopt. The streamed text tells which row failed.
  if (c.expected)
    EXPECT_EQ(platform, std::optional<std::string>(c.expected)) << c.what;
  else
    EXPECT_EQ(platform, std::nullopt) << c.what;
}

// "xcb" is expected where an X display and a sign of Wayland (its display or the session type)
// come together and no platform is chosen. The other rows each break that rule: "wayland" or
// "offscreen" is already chosen, the X display is null, or the session is "x11" with no Wayland
// display.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformToUseTest,
    testing::Values(PlatformCase{"Wayland session with XWayland", {nullptr, ":0", "wayland-0", "wayland"}, "xcb"},
                    PlatformCase{
                        "Wayland display without a session type", {nullptr, ":0", "wayland-0", nullptr}, "xcb"},
                    PlatformCase{"session type only", {"", ":1", "", "wayland"}, "xcb"},
                    PlatformCase{"the user chose Wayland", {"wayland", ":0", "wayland-0", "wayland"}, nullptr},
                    PlatformCase{"the user chose offscreen", {"offscreen", nullptr, nullptr, nullptr}, nullptr},
                    PlatformCase{"Wayland without XWayland", {nullptr, nullptr, "wayland-0", "wayland"}, nullptr},
                    PlatformCase{"plain X11 session", {nullptr, ":0", nullptr, "x11"}, nullptr},
                    PlatformCase{"no display at all", {nullptr, nullptr, nullptr, "tty"}, nullptr}));

}  // namespace
}  // namespace vizo
