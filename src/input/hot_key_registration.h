// What the hot-key component needs of the desktop: claiming one system-wide
// key combination for an owner, and giving it back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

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
  // `owner` gave its key up for good, not only for this run (the user turned
  // it off): what the desktop keeps of it beyond the run goes too.
  virtual void ForgetHotKey(const void* owner) { UnregisterHotKey(owner); }
  // Once every key the user chose is asked for (at start, after a change):
  // what the desktop keeps beyond the run for keys no owner asks for now,
  // left from a choice made while the program was not running, goes.
  virtual void ForgetOtherHotKeys() {}
  // What the user must be told about the registrations made so far when a
  // refusal means something other than "another program holds the key"
  // (a desktop that binds keys only by the user's hand, a service that did
  // not answer), with how to bind them; empty otherwise.
  virtual std::string Notice() const { return {}; }
};

}  // namespace velnor
