// Whether the window in front belongs to another program, or to the shell's
// tray that holds our icon (clicking the icon there is dealing with us).
#pragma once

#include <string_view>

namespace velnor {

// The taskbar (on any monitor), the overflow of hidden icons (Windows 7-10's
// window, Windows 11's flyout) and Wine's tray windows.
bool IsTrayWindowClass(std::wstring_view window_class);

struct FrontWindow {
  bool exists = false;  // there is a window in front at all
  std::wstring_view window_class;
  bool ours = false;  // of our own process
};

// A window of another program is in front: not ours, not the tray, and
// not none at all.
bool AnotherProgramInFront(const FrontWindow& front);

}  // namespace velnor
