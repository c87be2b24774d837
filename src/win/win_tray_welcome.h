// The balloon of the tray icon at the program's first start for its user:
// which hot keys to press, and where the icon went (Windows 11 puts a new
// one in the overflow).  Said once: a later start shows none.
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

#include "input/short_cut.h"

namespace velnor {

// For the icon `icon_id` of `window`, already in the tray; `registered` as
// RegisterLookUpHotKeys gives it.  Marked as said only when the tray took it.
void ShowTrayWelcomeOnce(HWND window, UINT icon_id,
                         const std::vector<std::pair<TShortCut, bool>>& registered);

}  // namespace velnor
