// Taking the focus on X11: the window manager is asked (EWMH) with the time
// of the hot key that called us, which focus-stealing prevention accepts as
// the user's own request.
#pragma once

#include <xcb/xcb.h>

#include "platform/window_focus.h"
#include "platform/x11_hot_key_registration.h"

namespace velnor {

class X11WindowFocus : public WindowFocus {
 public:
  X11WindowFocus(xcb_connection_t* connection, const X11HotKeyRegistration& hot_keys)
      : connection_(connection), hot_keys_(hot_keys) {}

  void TakeFocus(std::uintptr_t native_window) override;
  std::optional<bool> HasFocus(std::uintptr_t native_window) const override;

 private:
  xcb_connection_t* connection_;
  const X11HotKeyRegistration& hot_keys_;
};

}  // namespace velnor
