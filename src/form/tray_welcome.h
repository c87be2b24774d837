// What the tray icon's balloon says at the program's first start for its
// user: which hot keys look a selected word up, and where the icon is, since
// Windows 11 puts a new tray icon in the overflow behind the taskbar's ^.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "input/short_cut.h"

namespace velnor {

struct TrayBalloon {
  std::string title;
  std::string text;
};

// The balloon's title and text are bounded (63 and 255 UTF-16 units with
// Shell_NotifyIcon): both stay within them.
inline constexpr std::size_t kBalloonTitleMax = 63;
inline constexpr std::size_t kBalloonTextMax = 255;

// `registered` is each hot key that is on, with whether it is ours; keys
// another program holds are not offered.
TrayBalloon FirstStartBalloon(const std::vector<std::pair<TShortCut, bool>>& registered);

}  // namespace velnor
