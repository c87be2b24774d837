// Giving one of our windows the keyboard focus over another program.
#pragma once

#include <cstdint>

namespace velnor {

class WindowFocus {
 public:
  virtual ~WindowFocus() = default;
  // Asks for `native_window` (an X window id) to be activated as the answer
  // to the user's last hot key, once it is on screen.
  virtual void TakeFocus(std::uintptr_t native_window) = 0;
};

}  // namespace velnor
