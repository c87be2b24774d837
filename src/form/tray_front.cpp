/*
 * Judges the front window from the caller's snapshot alone, asking the desktop nothing.
 */
#include "form/tray_front.h"

#include <algorithm>
#include <array>

namespace velnor {

bool IsTrayWindowClass(std::wstring_view window_class) {
  static constexpr std::array<std::wstring_view, 6> kTrayClasses = {
      L"Shell_TrayWnd",
      L"Shell_SecondaryTrayWnd",
      L"NotifyIconOverflowWindow",
      L"TopLevelWindowForOverflowXamlIsland",
      L"__winex11_tray_icon",
      L"__wine_tray_icon",
  };
  // Whole names are compared, case included, so a class that merely starts with Shell_TrayWnd does
  // not match.
  return std::find(kTrayClasses.begin(), kTrayClasses.end(), window_class) != kTrayClasses.end();
}

bool AnotherProgramInFront(const FrontWindow& front) {
  return front.exists && !front.ours && !IsTrayWindowClass(front.window_class);
}

}  // namespace velnor
