// Whether the window in front on Windows is a console or a terminal
// emulator: there Ctrl+C interrupts the program running inside (PuTTY
// sends it to the remote command), and Ctrl+Insert copies the selection.
#pragma once

#include <string_view>

namespace velnor {

// `window_class` is the top-level window's class, `executable` the file
// name of the program that owns it ("putty.exe"), either may be empty.
// Classes are matched exactly; a class that many programs share (winit's,
// Electron's) counts only together with the program's file name, matched
// without regard to case.
bool IsWindowsTerminal(std::string_view window_class, std::string_view executable);

}  // namespace velnor
