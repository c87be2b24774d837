// The two lookup hot keys on Windows, as the settings name them, registered
// for a window: WM_HOTKEY then comes to it with one of kLookUpHotKeyIds.
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

#include "input/short_cut.h"

namespace velnor {

inline constexpr WPARAM kLookUpHotKeyIds[2] = {1, 2};

// Releases what `window` held, then takes `look_up1` and `look_up2` (0: off).
// Each key that is on, with whether it is ours now: false when another
// program holds it.
std::vector<std::pair<TShortCut, bool>> RegisterLookUpHotKeys(HWND window, TShortCut look_up1,
                                                              TShortCut look_up2);
void UnregisterLookUpHotKeys(HWND window);

bool IsLookUpHotKey(WPARAM id);

}  // namespace velnor
