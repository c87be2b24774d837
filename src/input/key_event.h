// One step of a keystroke script, as the desktop is to perform it.
#pragma once

#include <cstdint>
#include <string>

#include "input/keystroke_player.h"

namespace velnor {

struct KeyEvent {
  enum class Kind : std::uint8_t { ModifierDown, ModifierUp, NamedKeyTap, CharacterTap, Wait };

  Kind kind = Kind::Wait;
  ScriptModifier modifier = ScriptModifier::Shift;  // ModifierDown and ModifierUp only
  std::uint8_t virtual_key = 0;                     // NamedKeyTap only
  unsigned char character = 0;                      // CharacterTap only, Windows-1252

  static KeyEvent Down(ScriptModifier m) { return {Kind::ModifierDown, m, 0, 0}; }
  static KeyEvent Up(ScriptModifier m) { return {Kind::ModifierUp, m, 0, 0}; }
  static KeyEvent NamedKey(std::uint8_t vk) { return {Kind::NamedKeyTap, {}, vk, 0}; }
  static KeyEvent Character(unsigned char c) { return {Kind::CharacterTap, {}, 0, c}; }
  // The pause after a script element; how long is read when it is played.
  static KeyEvent Wait() { return {}; }

  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// "Ctrl down", "tap [0x2D]", "tap 'c'", "wait": for test messages and logs.
std::string Describe(const KeyEvent& event);

}  // namespace velnor
