// Windows placed beside the main window: the side where they fit, and always on the screen.

#include <gtest/gtest.h>

#include "platform/ScreenPlace.h"

namespace vizo {
namespace {

// QRect takes x, y, width and height, so this screen covers x from 0 to 1919 and the second screen
// below starts directly at its right edge.
const QRect kScreen(0, 0, 1920, 1080);
const QRect kSmallScreen(0, 0, 1280, 800);
const QRect kSecondScreen(1920, 0, 2560, 1440);

struct DockCase {
  const char* what;
  QRect anchor;
  QSize size;
  DockSide preferred;
  QRect area;
  QRect expected;
};

// The area is part of each case because the same anchor can have room beside it on one screen and
// none on another: 1025 + 500 = 1525 fits a width of 1920 but not one of 1280.
class DockBesideTest : public testing::TestWithParam<DockCase> {};

TEST_P(DockBesideTest, LandsWhereItFits) {
  const DockCase& c = GetParam();
  // The gap is 1 pixel. On the left x is 600 - 1 - 500 = 99, on the right 0 + 1024 + 1 = 1025. The
  // top follows the anchor unless the window would leave the area at the bottom: 700 + 600 is past
  // 1080, so y becomes 1080 - 600 = 480.
  const QRect placed = DockBeside(c.anchor, c.size, 1, c.preferred, c.area);
  EXPECT_EQ(placed, c.expected) << c.what;
  EXPECT_TRUE(c.area.contains(placed)) << c.what;
}

// The large map (500 x 600) docks left of the main window (1024 x 600); the enlarged rear
// window (664 x 537) docks right of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DockBesideTest,
    testing::Values(DockCase{"room on the left", QRect(600, 100, 1024, 600), QSize(500, 600), DockSide::Left, kScreen,
                             QRect(99, 100, 500, 600)},
                    DockCase{"main window at the corner: to the right", QRect(0, 0, 1024, 600), QSize(500, 600),
                             DockSide::Left, kScreen, QRect(1025, 0, 500, 600)},
                    DockCase{"no room on either side: on the screen, over the main window", QRect(0, 0, 1024, 600),
                             QSize(500, 600), DockSide::Left, kSmallScreen, QRect(0, 0, 500, 600)},
                    DockCase{"rear window: room on the right", QRect(0, 0, 1024, 600), QSize(664, 537), DockSide::Right,
                             kScreen, QRect(1025, 0, 664, 537)},
                    DockCase{"rear window: main window at the right edge goes left", QRect(896, 200, 1024, 600),
                             QSize(664, 537), DockSide::Right, kScreen, QRect(231, 200, 664, 537)},
                    DockCase{"main window low on the screen: the map is lifted onto it", QRect(700, 700, 1024, 600),
                             QSize(500, 600), DockSide::Left, kScreen, QRect(199, 480, 500, 600)},
                    DockCase{"on a second screen the sides are that screen's", QRect(1920, 0, 1024, 600),
                             QSize(500, 600), DockSide::Left, kSecondScreen, QRect(2945, 0, 500, 600)}));

TEST(KeepInsideTest, MovesOntoTheAreaWithoutResizing) {
  EXPECT_EQ(KeepInside(QRect(-450, 0, 500, 600), kScreen), QRect(0, 0, 500, 600));
  // Both axes are corrected on their own: x becomes 1920 - 300 = 1620 and y becomes 1080 - 150 =
  // 930.
  EXPECT_EQ(KeepInside(QRect(1800, 1000, 300, 150), kScreen), QRect(1620, 930, 300, 150));
  EXPECT_EQ(KeepInside(QRect(10, 42, 300, 150), kScreen), QRect(10, 42, 300, 150));
  // Larger than the area: its corner stays on the screen.
  EXPECT_EQ(KeepInside(QRect(-5, -5, 2000, 1200), kScreen), QRect(0, 0, 2000, 1200));
}

}  // namespace
}  // namespace vizo
