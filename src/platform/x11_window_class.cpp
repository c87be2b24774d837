#include "platform/x11_window_class.h"

#include <xcb/xcb.h>

#include <string>

namespace velnor {

void SetX11WindowClass(xcb_connection_t* connection, std::uint32_t window,
                       std::string_view instance, std::string_view class_name) {
  // Qt's offscreen platform offers the X11 interface with no connection
  // behind it; a connection that has failed takes no requests either.
  if (connection == nullptr || xcb_connection_has_error(connection) != 0) return;
  std::string value(instance);
  value += '\0';
  value += class_name;
  value += '\0';
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS,
                      XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(value.size()), value.data());
  xcb_flush(connection);
}

}  // namespace velnor
