#include "support/ScreenPixels.h"

#include <QtCore/qtestsupport_core.h>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace vizo::test {

QImage ScreenPixels(const QRect& global) {
  // screenAt() gives null when the centre lies on no screen, as for a window pushed mostly off the
  // edge; the primary screen then serves.
  QScreen* screen = QGuiApplication::screenAt(global.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  // Window 0 is the whole screen (the root window): the picture the X server shows there.
  const QRect area = screen->geometry();
  // The grab counts from the screen's own corner: on a screen that starts at x = 1920, global x
  // 2000 becomes 80.
  return screen->grabWindow(0, global.x() - area.x(), global.y() - area.y(), global.width(), global.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QImage ScreenPixels(const QWidget* widget) {
  return ScreenPixels(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
}

namespace {
// The limit is inclusive and alpha is ignored: with tolerance 8, red 100 matches 108 but not 109.
bool Near(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}
}  // namespace

int PixelsNear(const QImage& image, const QColor& colour, int tolerance) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  int count = 0;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) count += Near(line[x], colour.rgb(), tolerance);
  }
  return count;
}

bool ColourShowsOver(const QWidget* widget, const QColor& colour, int timeoutMs) {
  // A few pixels: antialiased letters are in the exact colour only at their cores.
  return QTest::qWaitFor([&] { return PixelsNear(ScreenPixels(widget), colour, 40) >= 5; }, timeoutMs);
}

double ShareDiffering(const QImage& image, const QImage& reference, int tolerance) {
  // The null check also keeps two null images, whose sizes agree, from reaching the division by
  // zero pixels below.
  if (image.size() != reference.size() || image.isNull()) return 1.0;
  const QImage a = image.convertToFormat(QImage::Format_RGB32);
  const QImage b = reference.convertToFormat(QImage::Format_RGB32);
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) differing += !Near(la[x], lb[x], tolerance);
  }
  return double(differing) / (double(a.width()) * a.height());
}

QStringList MappedWindowTitles() {
  QStringList titles;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // Null when Qt runs on another platform plugin, such as offscreen.
  if (!x11) return titles;
  xcb_connection_t* connection = x11->connection();
  for (QWindow* window : QGuiApplication::allWindows()) {
    if (!window->handle()) continue;  // never created: nothing the X server knows
    const auto cookie = xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window->winId()));
    // xcb allocates the reply with malloc and leaves it to the caller, hence free as the deleter.
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> reply(
        xcb_get_window_attributes_reply(connection, cookie, nullptr), &std::free);
    // Viewable means that the window and all its ancestors are mapped. A failed request gives a
    // null reply, and that window is left out.
    if (reply && reply->map_state == XCB_MAP_STATE_VIEWABLE) titles << window->title();
  }
  return titles;
}

namespace {
// The 0 asks the server to create the atom when nobody has used the name yet. Waits for the
// server's reply.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}
}  // namespace

bool CloseAsWindowManager(const QWidget* window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !window->windowHandle()) return false;
  xcb_connection_t* connection = x11->connection();
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(window->winId());
  message.type = Atom(connection, "WM_PROTOCOLS");
  message.data.data32[0] = Atom(connection, "WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  // With an empty event mask the server delivers the event to the client that created the window,
  // here this program itself.
  xcb_send_event(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  // xcb only queues the request, so without the flush it could stay in the buffer. True means
  // sent, not closed: the window reacts once Qt's event loop handles the message.
  xcb_flush(connection);
  return true;
}

namespace {
bool RunXdotool(const QStringList& arguments) {
  QProcess tool;
  tool.start(QStringLiteral("xdotool"), arguments);
  // waitForFinished() is false both when xdotool could not start and after 10 seconds; the exit
  // code means something only after a normal exit.
  return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}
}  // namespace

bool ScreenClick(QPoint global, int button) {
  // No --sync: it waits for the pointer to move, forever when it is already there. The server
  // handles the move before the click anyway.
  return RunXdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                     QStringLiteral("click"), QString::number(button)});
}

namespace {
using Reply = std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)>;

Reply Translate(xcb_connection_t* connection, xcb_window_t from, xcb_window_t to, QPoint at) {
  const auto cookie =
      xcb_translate_coordinates(connection, from, to, static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y()));
  return Reply(xcb_translate_coordinates_reply(connection, cookie, nullptr), &std::free);
}

// Where the X server has the window (its top-left corner on the screen) and the window on top
// at the global point (the top-level or the window manager's frame, then inwards), for a
// message when they are not where Qt believes.
struct ServerView {
  bool exposed = false;
  QPoint placed{-1, -1};
  std::vector<xcb_window_t> stack;
};

ServerView ServerViewAt(const QWidget* window, QPoint global) {
  ServerView view;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !window->windowHandle()) return view;
  view.exposed = window->windowHandle()->isExposed();
  xcb_connection_t* connection = x11->connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  if (const Reply placed = Translate(connection, static_cast<xcb_window_t>(window->winId()), root, QPoint(0, 0)))
    view.placed = QPoint(placed->dst_x, placed->dst_y);
  xcb_window_t parent = root;
  for (int depth = 0; depth < 16; ++depth) {
    const Reply below = Translate(connection, root, parent, global);
    if (!below || below->child == XCB_WINDOW_NONE) break;
    view.stack.push_back(parent = below->child);
  }
  return view;
}

// Whether the X server has the window mapped where Qt places it, and it (or a window of its own
// inside it) is the topmost window at the global point.
bool OnTopAt(const QWidget* window, QPoint global) {
  const ServerView view = ServerViewAt(window, global);
  return view.exposed && view.placed == window->mapToGlobal(QPoint(0, 0)) &&
         std::find(view.stack.begin(), view.stack.end(), static_cast<xcb_window_t>(window->winId())) !=
             view.stack.end();
}
}  // namespace

QPoint ServerPosition(const QWidget* window) { return ServerViewAt(window->window(), QPoint(0, 0)).placed; }

bool ScreenClickOn(const QWidget* widget, QPoint local, int timeoutMs) {
  // The point is taken again on every try: the window manager may still move the window.
  const auto onTop = [&] { return widget->isVisible() && OnTopAt(widget->window(), widget->mapToGlobal(local)); };
  if (QTest::qWaitFor(onTop, timeoutMs)) return ScreenClick(widget->mapToGlobal(local));
  const QWidget* window = widget->window();
  const ServerView view = ServerViewAt(window, widget->mapToGlobal(local));
  QStringList stack;
  for (xcb_window_t id : view.stack) stack << QString::number(id, 16);
  qWarning(
      "ScreenClickOn: %s (%llx) visible %d exposed %d, Qt has it at %d,%d, the X server at %d,%d; "
      "windows at the point: %s",
      qPrintable(window->windowTitle()), static_cast<unsigned long long>(window->winId()), widget->isVisible(),
      view.exposed, window->mapToGlobal(QPoint(0, 0)).x(), window->mapToGlobal(QPoint(0, 0)).y(), view.placed.x(),
      view.placed.y(), qPrintable(stack.join(QLatin1Char(' '))));
  return false;
}

bool WaitOnScreen(const QWidget* widget, int timeoutMs) {
  const QPoint middle = widget->mapToGlobal(widget->rect().center());
  const auto shown = [&] {
    const QWindow* handle = widget->window()->windowHandle();
    return widget->isVisible() && handle && handle->isExposed() && OnTopAt(widget->window(), middle);
  };
  if (!QTest::qWaitFor(shown, timeoutMs)) return false;
  // Mapped and on top: the expose that follows has it painted once its events are handled.
  QCoreApplication::processEvents();
  return true;
}

bool ScreenKey(const char* keyName) { return RunXdotool({QStringLiteral("key"), QString::fromLatin1(keyName)}); }

bool ScreenType(const QString& text) { return RunXdotool({QStringLiteral("type"), QStringLiteral("--"), text}); }

void SaveScreenshot(const QImage& image, const QString& name) {
  if (!qEnvironmentVariableIsSet("VIZO_SCREENSHOTS")) return;
  // The suffix of the name selects the image format. The folder must already exist, and a failed
  // save does not fail the test.
  image.save(qEnvironmentVariable("VIZO_SCREENSHOTS") + QLatin1Char('/') + name);
}

}  // namespace vizo::test
