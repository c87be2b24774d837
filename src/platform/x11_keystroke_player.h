// Keystroke scripts played into the program in front through XTest.
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <functional>

#include "input/keystroke_player.h"
#include "platform/x11_keyboard_map.h"

namespace velnor {

class X11KeystrokePlayer : public KeystrokePlayer {
 public:
  // The keysym of a Windows virtual-key code, and of a Windows-1252
  // character; 0 when there is none.
  using KeysymOf = std::function<std::uint32_t(std::uint8_t)>;

  X11KeystrokePlayer(xcb_connection_t* connection, KeysymOf named_key, KeysymOf character);

  void ActivateWindowByTitle(std::string_view title_text) override;
  void ModifierDown(ScriptModifier modifier) override;
  void ModifierUp(ScriptModifier modifier) override;
  void TapNamedKey(std::uint8_t virtual_key) override;
  void TapCharacter(unsigned char character) override;
  void WaitMilliseconds(int milliseconds) override;

 private:
  struct Modifier {
    xcb_keycode_t keycode = 0;
    std::uint8_t index = 0;  // its bit in the modifier mask
    xcb_keycode_t pressed = 0;  // the key of it the script holds down
    // Every key of it was down already when the script wanted it: the user
    // holds them, and the script's release must not let go of them either.
    bool left_to_user = false;
  };

  void TapKeysym(xcb_keysym_t keysym);
  // A modifier the user held when the script wanted it may have been let go
  // since (the user lets go of Ctrl right after the hot key): it is pressed
  // now, so the key that follows never arrives without it.
  void TakeOverReleasedModifiers();
  void Key(bool press, xcb_keycode_t keycode);
  bool ModifierHeld(std::uint8_t modifier_index, const std::array<std::uint8_t, 32>& down) const;
  struct Groups {
    std::uint8_t effective = 0;  // the group keys type in now
    std::uint8_t locked = 0;     // the one to go back to
  };
  Groups ActiveGroup() const;
  void LockGroup(std::uint8_t group);

  xcb_connection_t* connection_;
  KeysymOf named_key_;
  KeysymOf character_;
  X11KeyboardMap keyboard_;
  std::array<Modifier, 3> modifiers_;
  bool have_xkb_ = false;
};

}  // namespace velnor
