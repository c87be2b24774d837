// Small helpers over an xcb connection: atoms, window properties, the root.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velnor {

// Qt's own connection to the X server; null when Qt does not run on X11.
xcb_connection_t* QtX11Connection();

xcb_window_t RootWindow(xcb_connection_t* connection);
xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name);
std::string AtomName(xcb_connection_t* connection, xcb_atom_t atom);

// A window property read whole; nullopt when the window lacks it.
struct PropertyValue {
  xcb_atom_t type = XCB_NONE;
  std::uint8_t format = 0;
  std::string bytes;
};
std::optional<PropertyValue> GetProperty(xcb_connection_t* connection, xcb_window_t window,
                                         xcb_atom_t property, bool delete_after = false);
// A property of format 32 as a list of ids (windows, atoms).
std::vector<std::uint32_t> GetIdList(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t property);
// The window manager's idea of the window in front (EWMH), or the window
// with the input focus when no window manager says.
xcb_window_t ActiveWindow(xcb_connection_t* connection);

}  // namespace velnor
