#include "platform/x11_window_focus.h"

#include <algorithm>

#include "platform/event_loop_wait.h"
#include "platform/x11_connection.h"
#include "platform/x11_windows.h"

namespace velnor {
namespace {

// How long a window just shown may take to be managed.
constexpr int kManageTimeoutMs = 1000;

bool Managed(xcb_connection_t* connection, xcb_window_t window) {
  const auto clients =
      GetIdList(connection, RootWindow(connection), InternAtom(connection, "_NET_CLIENT_LIST"));
  return std::find(clients.begin(), clients.end(), window) != clients.end();
}

}  // namespace

void X11WindowFocus::TakeFocus(std::uintptr_t native_window) {
  const auto window = static_cast<xcb_window_t>(native_window);
  if (ActiveWindow(connection_) == window) {
    // In front already, but the hot key's grab took the keyboard from it for
    // a moment, and a toolkit may count that as the window's loss of the
    // focus without noticing its return.  The focus goes once to the root
    // and straight back, so the window is told of a focus it has again.
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, RootWindow(connection_),
                        XCB_CURRENT_TIME);
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    xcb_flush(connection_);
    return;
  }
  // The window manager acts only on windows it manages: a window that was
  // hidden is managed a moment after it is mapped.
  WaitUntil([&] { return Managed(connection_, window); }, kManageTimeoutMs, 5);
  RequestActivation(connection_, window, hot_keys_.LastPressTime());
}

std::optional<bool> X11WindowFocus::HasFocus(std::uintptr_t native_window) const {
  return ActiveWindow(connection_) == static_cast<xcb_window_t>(native_window);
}

}  // namespace velnor
