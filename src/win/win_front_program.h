// The program in front on Windows as a hot key's press finds it, and
// bringing our window forward where Windows may refuse it.
#pragma once

#include <windows.h>

#include <string>

namespace velnor {

struct WinFrontProgram {
  std::string window_class;  // UTF-8; empty with no window in front
  std::string executable;    // its program's path, empty when unknown
  // Keys we send it are dropped: it runs above our integrity.
  bool out_of_reach = false;
};

WinFrontProgram FindFrontProgram();

// Taps a virtual key Windows assigns to nothing, into the program in front.
void TapUnassignedKey();

// SetForegroundWindow, checked: Windows lets only the process that had
// the last input take the foreground, and the right the hot key gave us
// may have lapsed while the copy keys went to the other program.  Where it
// did, an unassigned key of our own is that last input, and it is asked
// once more.
void BringForeground(HWND window);

// Wine's desktop window is in front: nobody's choice, as just after a start
// from a shortcut.
bool DesktopWindowInFront();

}  // namespace velnor
