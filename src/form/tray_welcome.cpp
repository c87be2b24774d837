/*
 * Keeps the keys that are ours, joins their names, and builds the balloon's sentence around them.
 */
#include "form/tray_welcome.h"

#include "form/hot_key_notice.h"

namespace velnor {

TrayBalloon FirstStartBalloon(const std::vector<std::pair<TShortCut, bool>>& registered) {
  std::vector<std::string> ours;
  for (const auto& [key, is_ours] : registered)
    if (is_ours) ours.push_back(ShortCutText(key));
  std::string keys;
  // The first name gets no separator: Ctrl+Q and Ctrl+F12 become "Ctrl+Q or Ctrl+F12".
  for (std::size_t i = 0; i < ours.size(); ++i) keys += (i == 0 ? "" : " or ") + ours[i];
  TrayBalloon balloon;
  balloon.title = "velnor Dictionary is running";
  // No keys at all, or none of them ours, both leave `keys` empty.
  balloon.text = keys.empty()
                     ? "No hot key is free: pick one in Preferences (this icon's menu)."
                     : "Select a word in any program and press " + keys + " to look it up.";
  balloon.text +=
      " The icon stays in the notification area; if it is not shown, click ^ (Show hidden "
      "icons) beside the clock.";
  return balloon;
}

}  // namespace velnor
