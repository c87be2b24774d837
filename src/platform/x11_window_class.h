// The class of one X11 window.  Qt gives every window of a process the same
// WM_CLASS; scripts and window-manager rules find the main window by its
// class, so only that window gets the program's class.
#pragma once

#include <cstdint>
#include <string_view>

struct xcb_connection_t;

namespace velnor {

// Sets WM_CLASS of `window` to `instance` and `class_name` (ICCCM 4.1.2.5).
// Done before the window is first mapped, the window manager sees it.
// Nothing happens without a working connection (null or failed).
void SetX11WindowClass(xcb_connection_t* connection, std::uint32_t window,
                       std::string_view instance, std::string_view class_name);

}  // namespace velnor
