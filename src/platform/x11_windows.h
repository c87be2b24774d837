// Top-level windows through the window manager (EWMH): finding them by
// title and class, and asking for one to be activated.
#pragma once

#include <xcb/xcb.h>

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <string_view>

namespace velnor {

// The title a window shows: _NET_WM_NAME, else WM_NAME.
std::string WindowTitle(xcb_connection_t* connection, xcb_window_t window);
// The two strings of WM_CLASS, instance and class; empty when missing.
std::pair<std::string, std::string> WindowClass(xcb_connection_t* connection, xcb_window_t window);
// The process that made `window` (_NET_WM_PID), when it runs on this
// machine (WM_CLIENT_MACHINE, where set, names this host); nothing when the
// window does not say.
std::optional<pid_t> LocalWindowProcess(xcb_connection_t* connection, xcb_window_t window);
// The first managed top-level window, from the top of the stacking order,
// whose title contains `text` (A-Z folded); XCB_NONE when none does.
xcb_window_t FindWindowByTitle(xcb_connection_t* connection, std::string_view text);
// Asks the window manager to activate `window` (raise it and give it the
// focus), as the user's request made at `time`.
void RequestActivation(xcb_connection_t* connection, xcb_window_t window, xcb_timestamp_t time);

}  // namespace velnor
