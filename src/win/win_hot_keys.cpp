/*
 * Takes up to two system-wide hot keys for a window under fixed ids, and reports for each key that
 * is set whether Windows granted it.
 */
#include "win/win_hot_keys.h"

namespace velnor {

std::vector<std::pair<TShortCut, bool>> RegisterLookUpHotKeys(HWND window, TShortCut look_up1,
                                                              TShortCut look_up2) {
  UnregisterLookUpHotKeys(window);
  std::vector<std::pair<TShortCut, bool>> registered;
  const TShortCut keys[2] = {look_up1, look_up2};
  for (int i = 0; i < 2; ++i) {
    if (keys[i] == 0) continue;
    // The flags have Windows' values; MOD_NOREPEAT: a held key presses once.
    const bool ours = RegisterHotKey(window, static_cast<int>(kLookUpHotKeyIds[i]),
                                     ShortCutModifierFlags(keys[i]) | MOD_NOREPEAT,
                                     ShortCutVirtualKey(keys[i])) != FALSE;
    // A refused key is listed too, with false, but a key of 0 is not: with only the second key
    // set, its entry comes first.
    registered.emplace_back(keys[i], ours);
  }
  return registered;
}

void UnregisterLookUpHotKeys(HWND window) {
  for (const WPARAM id : kLookUpHotKeyIds) UnregisterHotKey(window, static_cast<int>(id));
}

bool IsLookUpHotKey(WPARAM id) { return id == kLookUpHotKeyIds[0] || id == kLookUpHotKeyIds[1]; }

}  // namespace velnor
