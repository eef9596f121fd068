#pragma once
// What the user sees: pictures and clicks that go through the X server, not through Qt's own
// rendering. QWidget::grab() paints a widget again off screen and shows it perfect while the
// screen may show a black box or another window over it; these helpers read the screen itself.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStringList>

class QWidget;

namespace vizo::test {

// The X server's picture of the widget's rectangle on its screen, as the user sees it now
// (including whatever other window covers it). Null when there is no screen to read.
QImage ScreenPixels(const QWidget* widget);
// The same for a rectangle in global coordinates.
QImage ScreenPixels(const QRect& global);

// How many pixels of the picture lie within tolerance of the colour in each channel.
int PixelsNear(const QImage& image, const QColor& colour, int tolerance = 8);
// Waits until the screen over the widget shows some pixels of the colour (the letters of a text
// in its colour, say); false when it does not within the time.
bool ColourShowsOver(const QWidget* widget, const QColor& colour, int timeoutMs = 5000);
// Share of the picture's pixels that differ from the reference picture (same size) by more than
// the tolerance in some channel; 1 when the sizes differ.
double ShareDiffering(const QImage& image, const QImage& reference, int tolerance = 24);

// Where the X server shows the window's top-left corner (of its own area, without a window
// manager's frame) on the screen; (-1,-1) when it cannot tell.
QPoint ServerPosition(const QWidget* window);

// The titles of this program's top-level windows that the X server has mapped now, whatever
// Qt believes about them.
QStringList MappedWindowTitles();

// A click at the global position through the X server, as a real mouse gives it: it goes
// to whatever window is on top there. button 1 is the left, 3 the right one. false when it
// could not be sent.
bool ScreenClick(QPoint global, int button = 1);
// A click at the point of the widget (in its own coordinates) once the X server shows the
// widget's window where Qt places it and on top at that point: a window just shown is framed,
// placed and mapped by a window manager a moment later, and until then a click there reaches the
// window beneath. false when the window is not there within the time or the click failed.
bool ScreenClickOn(const QWidget* widget, QPoint local, int timeoutMs = 10000);
// Waits until the X server shows the widget's window on top at the widget's middle and the
// window has painted since; false when it is not there within the time.
bool WaitOnScreen(const QWidget* widget, int timeoutMs = 5000);
// Asks the window to close as a window manager does (the WM_DELETE_WINDOW message of its close
// button), through the X server.
bool CloseAsWindowManager(const QWidget* window);
// A key press and release through the X server, to the window that has the input focus.
bool ScreenKey(const char* keyName);
// Types the text through the X server, key by key, to the window that has the input focus.
bool ScreenType(const QString& text);

// Saves the picture as name under $VIZO_SCREENSHOTS when that is set.
void SaveScreenshot(const QImage& image, const QString& name);

}  // namespace vizo::test
