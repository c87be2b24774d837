// What the hot-key component needs of the desktop: claiming one system-wide
// key combination for an owner, and giving it back.
#pragma once

#include <cstdint>
#include <functional>

namespace velnor {

// Modifier flags of a registration; several are or-ed together.
enum HotKeyModifierFlag : unsigned {
  MOD_ALT = 1,
  MOD_CONTROL = 2,
  MOD_SHIFT = 4,
};

class HotKeyRegistration {
 public:
  virtual ~HotKeyRegistration() = default;
  // Claims `virtual_key` (a Windows virtual-key code) with `modifiers` for
  // `owner`, one registration per owner.  True when the combination is now
  // ours; afterwards each press calls `on_press`, from the event loop.
  virtual bool RegisterHotKey(const void* owner, unsigned modifiers, std::uint8_t virtual_key,
                              std::function<void()> on_press) = 0;
  // Gives back what `owner` holds; nothing when it holds nothing.
  virtual void UnregisterHotKey(const void* owner) = 0;
};

}  // namespace velnor
