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
  if (ActiveWindow(connection_) == window) return;
  // The window manager acts only on windows it manages: a window that was
  // hidden is managed a moment after it is mapped.
  WaitUntil([&] { return Managed(connection_, window); }, kManageTimeoutMs, 5);
  RequestActivation(connection_, window, hot_keys_.LastPressTime());
}

}  // namespace velnor
