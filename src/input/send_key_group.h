// What one script element types.
#pragma once

#include <string_view>
#include <vector>

#include "input/key_event.h"

namespace velnor {

// The key events of one element (without the wait that follows it):
// modifiers down in the order Shift, Alt, Ctrl; a named-key tap for a
// bracket group, or a character tap for the first character left; then the
// same modifiers up, in the same order.  A brace group's modifier character
// must come first ("{^c}"); a capital letter adds Shift.  A bracket name
// that matches no key name, or a group with nothing left to type ("{}",
// "{^}"), types no key but still presses and releases its modifiers.
std::vector<KeyEvent> SendKeyGroup(std::string_view element);

}  // namespace velnor
