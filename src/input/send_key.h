// Types a keystroke script into the window that has the focus.
#pragma once

#include <string>

#include "input/keystroke_player.h"

namespace velnor {

// Scripts are Windows-1252 byte strings: plain characters; "{" with an
// optional "!" (Shift), "&" (Alt) or "^" (Ctrl) and one character or
// bracket group, then "}"; and key names between "[" and "]" ("[Insert]").
class TSendKey {
 public:
  // `player` must outlive this.
  explicit TSendKey(KeystrokePlayer& player) : player_(player) {}

  std::string Keys;
  // When not empty, the first window whose title contains it comes forward
  // before the script plays.
  std::string TitleText;
  // The pause after each element, in milliseconds; read anew before each
  // pause, so a change made meanwhile affects the pauses that remain.
  // Below 0: no pause at all.
  int Delay = 0;

  // Plays Keys.  Reads Keys and TitleText once, at its start, so a nested
  // call from a pause leaves this one's script alone.  When the player
  // throws, the modifiers this call holds down are released first.
  void execute();

 private:
  KeystrokePlayer& player_;
};

}  // namespace velnor
