// A keystroke player that writes down what it is asked to do.
#pragma once

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "input/keystroke_player.h"

namespace velnor {

class RecordingPlayer : public KeystrokePlayer {
 public:
  std::vector<std::string> calls;
  // Runs inside the next wait, as an event handled there would.
  std::function<void()> during_next_wait;
  // The call with this index (0-based, counted over all calls) throws, and
  // so does the first call written down as `throw_on`.
  int throw_at_call = -1;
  std::string throw_on;

  void ActivateWindowByTitle(std::string_view title_text) override {
    Record("activate '" + std::string(title_text) + "'");
  }
  void ModifierDown(ScriptModifier m) override { Record(Name(m) + " down"); }
  void ModifierUp(ScriptModifier m) override { Record(Name(m) + " up"); }
  void TapNamedKey(std::uint8_t virtual_key) override {
    char text[16];
    std::snprintf(text, sizeof text, "tap [0x%02X]", virtual_key);
    Record(text);
  }
  void TapCharacter(unsigned char character) override {
    Record(std::string("tap '") + static_cast<char>(character) + "'");
  }
  void WaitMilliseconds(int milliseconds) override {
    Record("wait " + std::to_string(milliseconds));
    if (auto handler = std::exchange(during_next_wait, nullptr)) handler();
  }

  // Writes `call` down; throws when told to.
  void Record(std::string call) {
    const bool fail = static_cast<int>(calls.size()) == throw_at_call || call == throw_on;
    calls.push_back(std::move(call));
    if (fail) {
      if (calls.back() == throw_on) throw_on.clear();
      throw std::runtime_error("the desktop refused " + calls.back());
    }
  }

 private:
  static std::string Name(ScriptModifier m) {
    switch (m) {
      case ScriptModifier::Shift: return "Shift";
      case ScriptModifier::Alt: return "Alt";
      case ScriptModifier::Ctrl: return "Ctrl";
    }
    return "?";
  }
};

}  // namespace velnor
