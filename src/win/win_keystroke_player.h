// Keystroke scripts on Windows: SendInput into the window that has the focus.
#pragma once

#include <array>

#include "input/keystroke_player.h"

namespace velnor {

class WinKeystrokePlayer final : public KeystrokePlayer {
 public:
  void ActivateWindowByTitle(std::string_view title_text) override;
  // A modifier the user holds already is neither pressed nor let go of:
  // letting it go would undo the user's own press.
  void ModifierDown(ScriptModifier modifier) override;
  void ModifierUp(ScriptModifier modifier) override;
  void TapNamedKey(std::uint8_t virtual_key) override;
  void TapCharacter(unsigned char character) override;
  void WaitMilliseconds(int milliseconds) override;

 private:
  std::array<bool, 3> held_by_user_{};
};

}  // namespace velnor
