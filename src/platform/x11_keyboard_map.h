// The server's keyboard mapping: which keycodes type a keysym, in which
// group and level, and which keycodes are modifiers.
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <vector>

namespace velnor {

class X11KeyboardMap {
 public:
  // Where a keysym sits: the key, and the column of the core mapping
  // (0-1 the first group unshifted and shifted, 2-3 the second, and so on).
  struct Position {
    xcb_keycode_t keycode = 0;
    int column = 0;
    int Group() const { return column / 2; }
    bool Shifted() const { return column % 2 == 1; }
  };

  explicit X11KeyboardMap(xcb_connection_t* connection) : connection_(connection) { Reload(); }

  // Reads the mapping again, after the server reported a change.
  void Reload();

  // Every place the keysym can be typed from, the first group first.
  std::vector<Position> Find(xcb_keysym_t keysym) const;
  // The modifier bit (1 << index) that NumLock sets; 0 when none does.
  std::uint16_t NumLockMask() const { return num_lock_mask_; }
  // Keycodes bound to a modifier: 0 Shift, 1 Lock, 2 Control, 3 Mod1 ...
  const std::vector<xcb_keycode_t>& ModifierKeys(int index) const { return modifier_keys_[index]; }

  // The keys held down now, as the server sees them.
  std::array<std::uint8_t, 32> KeysDown() const;
  static bool IsDown(const std::array<std::uint8_t, 32>& keys, xcb_keycode_t keycode) {
    return (keys[keycode / 8] >> (keycode % 8)) & 1;
  }

 private:
  xcb_connection_t* connection_;
  xcb_keycode_t min_keycode_ = 0;
  int per_keycode_ = 0;
  std::vector<xcb_keysym_t> keysyms_;
  std::array<std::vector<xcb_keycode_t>, 8> modifier_keys_;
  std::uint16_t num_lock_mask_ = 0;
};

}  // namespace velnor
