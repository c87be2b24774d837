// Giving one of our windows the keyboard focus over another program.
#pragma once

#include <cstdint>
#include <optional>

namespace velnor {

class WindowFocus {
 public:
  virtual ~WindowFocus() = default;
  // Asks for `native_window` (an X window id) to be activated as the answer
  // to the user's last hot key, once it is on screen.
  virtual void TakeFocus(std::uintptr_t native_window) = 0;
  // Whether `native_window` is the window in front as the desktop has it
  // now; nullopt where the desktop does not say.  Toolkits learn of a lost
  // focus late (Qt on X11 waits a moment for a focus that may come back), and
  // a hot key pressed just after the user moved to another program must not
  // count as one pressed over our window.
  virtual std::optional<bool> HasFocus(std::uintptr_t) const { return std::nullopt; }
};

}  // namespace velnor
