/*
 * Opens a trial connection to the display and closes it again, reporting a missing name or a
 * failure as text.
 */
#include "platform/x11_display.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace velnor {

std::string X11DisplayProblem() {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') return "no X display: DISPLAY is not set";
  xcb_connection_t* connection = xcb_connect(name, nullptr);
  // xcb_connect returns an object even on failure, and that needs disconnecting too.
  const bool failed = xcb_connection_has_error(connection) != 0;
  xcb_disconnect(connection);
  if (failed) return std::string("cannot connect to the X display \"") + name + "\"";
  return {};
}

}  // namespace velnor
