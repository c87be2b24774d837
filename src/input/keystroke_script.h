// A whole keystroke script as key events.
#pragma once

#include <string_view>
#include <vector>

#include "input/key_event.h"

namespace velnor {

// The events of each element of `script` in turn, each element followed by
// a wait, the last one included.  An empty script gives nothing.
std::vector<KeyEvent> ScriptEvents(std::string_view script);

}  // namespace velnor
