/*
 * Raises and activates a window through Qt and then, where there is an X11 connection, repeats the
 * request to the X server itself. A window manager that announces itself on the root window is
 * asked by message; without one the input focus is set directly. On other platforms the two Qt
 * calls are all that happens.
 */
#include "platform/WindowActivation.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>

namespace vizo {

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  // The reply is allocated by xcb and must be released with free, which accepts the null of a
  // failed request.
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// Whether a window manager following the freedesktop hints runs.
bool WindowManagerRuns(xcb_connection_t* connection, xcb_window_t root) {
  const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
  // The length is in bytes, so 4 means that one window id is present; a missing property has
  // length 0.
  const bool runs = reply && xcb_get_property_value_length(reply) >= 4;
  std::free(reply);
  return runs;
}

}  // namespace

void BringToFront(QWidget& window) {
  window.raise();
  window.activateWindow();
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  xcb_connection_t* connection = x11->connection();
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
  const auto id = static_cast<xcb_window_t>(window.winId());
  if (WindowManagerRuns(connection, root)) {
    // Source 2: a request on the user's behalf, which the window manager does not second-guess.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = Atom(connection, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 2;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
  } else {
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
  }
  // Requests are only queued until now; without the flush they could wait in the buffer.
  xcb_flush(connection);
}

}  // namespace vizo
