// What a keystroke script needs of the desktop: key events into the window
// that has the focus, activating a window by title, and waiting.
#pragma once

#include <cstdint>
#include <string_view>

namespace velnor {

enum class ScriptModifier { Shift, Alt, Ctrl };

class KeystrokePlayer {
 public:
  virtual ~KeystrokePlayer() = default;
  // Brings forward the first top-level window, in stacking order from the
  // top, whose title contains `title_text` (A-Z folded); nothing when none.
  virtual void ActivateWindowByTitle(std::string_view title_text) = 0;
  virtual void ModifierDown(ScriptModifier modifier) = 0;
  virtual void ModifierUp(ScriptModifier modifier) = 0;
  // Press and release of the key with this Windows virtual-key code.
  virtual void TapNamedKey(std::uint8_t virtual_key) = 0;
  // Press and release of the key that types `character` (Windows-1252) on
  // the current keyboard layout.
  virtual void TapCharacter(unsigned char character) = 0;
  // The pause after a script element: at least `milliseconds`, with the
  // program's events handled meanwhile; below 0 returns at once.
  virtual void WaitMilliseconds(int milliseconds) = 0;
};

}  // namespace velnor
