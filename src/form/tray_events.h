// What a click or a key on the tray icon asks for, from the event the shell
// reports: plain numbers, so that the choice is tested without Windows.
#pragma once

namespace velnor {

// The events the shell reports, as Windows numbers them (winuser.h and
// shellapi.h; win_form.cpp checks them against those headers).
inline constexpr unsigned kTrayLeftButtonUp = 0x0202;     // WM_LBUTTONUP
inline constexpr unsigned kTrayLeftDoubleClick = 0x0203;  // WM_LBUTTONDBLCLK
inline constexpr unsigned kTrayRightButtonUp = 0x0205;    // WM_RBUTTONUP
inline constexpr unsigned kTrayContextMenu = 0x007B;      // WM_CONTEXTMENU
inline constexpr unsigned kTraySelect = 0x0400;           // NIN_SELECT
inline constexpr unsigned kTrayKeySelect = 0x0401;        // NIN_KEYSELECT

enum class TrayAction {
  kNothing,
  kShowWindow,
  kShowAndOpen,  // the menu's default row, as a double click chooses it
  kMenu,
};

// `event` is what the shell reports (the low word of lParam in either
// layout).  `version4` says whether the shell took NOTIFYICON_VERSION_4:
// then a click arrives as the button's message and then NIN_SELECT or
// WM_CONTEXTMENU, the keyboard's only as the latter, and only those act,
// so that nothing happens twice.  Without it a button's release acts.
TrayAction TrayActionFor(unsigned event, bool version4);

}  // namespace velnor
