#include "support/ScreenPixels.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace vizo::test {

QImage ScreenPixels(const QRect& global) {
  QScreen* screen = QGuiApplication::screenAt(global.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  // Window 0 is the whole screen (the root window): the picture the X server shows there.
  const QRect area = screen->geometry();
  return screen->grabWindow(0, global.x() - area.x(), global.y() - area.y(), global.width(), global.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QImage ScreenPixels(const QWidget* widget) {
  return ScreenPixels(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
}

namespace {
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

double ShareDiffering(const QImage& image, const QImage& reference, int tolerance) {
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
  if (!x11) return titles;
  xcb_connection_t* connection = x11->connection();
  for (QWindow* window : QGuiApplication::allWindows()) {
    if (!window->handle()) continue;  // never created: nothing the X server knows
    const auto cookie = xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window->winId()));
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> reply(
        xcb_get_window_attributes_reply(connection, cookie, nullptr), &std::free);
    if (reply && reply->map_state == XCB_MAP_STATE_VIEWABLE) titles << window->title();
  }
  return titles;
}

namespace {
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
  xcb_send_event(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
  return true;
}

namespace {
bool RunXdotool(const QStringList& arguments) {
  QProcess tool;
  tool.start(QStringLiteral("xdotool"), arguments);
  return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}
}  // namespace

bool ScreenClick(QPoint global, int button) {
  // No --sync: it waits for the pointer to move, forever when it is already there. The server
  // handles the move before the click anyway.
  return RunXdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                     QStringLiteral("click"), QString::number(button)});
}

bool ScreenKey(const char* keyName) { return RunXdotool({QStringLiteral("key"), QString::fromLatin1(keyName)}); }

void SaveScreenshot(const QImage& image, const QString& name) {
  if (!qEnvironmentVariableIsSet("VIZO_SCREENSHOTS")) return;
  image.save(qEnvironmentVariable("VIZO_SCREENSHOTS") + QLatin1Char('/') + name);
}

}  // namespace vizo::test
