/*
 * Turns one key event into a short readable text, choosing the form by the event's kind and
 * reading only the field that this kind uses.
 */
#include "input/key_event.h"

#include <cstdio>

namespace velnor {
namespace {

const char* ModifierName(ScriptModifier m) {
  switch (m) {
    case ScriptModifier::Shift: return "Shift";
    case ScriptModifier::Alt: return "Alt";
    case ScriptModifier::Ctrl: return "Ctrl";
  }
  return "?";
}

}  // namespace

std::string Describe(const KeyEvent& event) {
  // The longest text formatted here, such as "tap [0x2D]", takes 10 characters and the closing
  // null.
  char text[32];
  switch (event.kind) {
    case KeyEvent::Kind::ModifierDown:
      return std::string(ModifierName(event.modifier)) + " down";
    case KeyEvent::Kind::ModifierUp:
      return std::string(ModifierName(event.modifier)) + " up";
    case KeyEvent::Kind::NamedKeyTap:
      std::snprintf(text, sizeof text, "tap [0x%02X]", event.virtual_key);
      return text;
    case KeyEvent::Kind::CharacterTap:
      // Space, controls and bytes from 0x7F up are shown in hex, so a space reads "tap '\x20'".
      if (event.character > 0x20 && event.character < 0x7F) {
        std::snprintf(text, sizeof text, "tap '%c'", event.character);
      } else {
        std::snprintf(text, sizeof text, "tap '\\x%02X'", event.character);
      }
      return text;
    case KeyEvent::Kind::Wait:
      return "wait";
  }
  return "?";
}

}  // namespace velnor
