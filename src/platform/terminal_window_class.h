// Whether a window class names a terminal emulator, where Ctrl+C is the
// interrupt of the program running inside it.
#pragma once

#include <string_view>

namespace velnor {

// `instance` and `class_name` are the two strings of WM_CLASS.
bool IsTerminalWindowClass(std::string_view instance, std::string_view class_name);

}  // namespace velnor
