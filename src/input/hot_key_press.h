// What a press of a registered hot key on Windows leaves to do before the
// copy keys: which keys the user still holds, and whether letting go of
// them would open something in the program in front.
#pragma once

#include <array>
#include <cstdint>

namespace velnor {

// Windows' modifier flags of a hot key, as RegisterHotKey and WM_HOTKEY
// give them.
inline constexpr unsigned kHotKeyAlt = 0x1, kHotKeyCtrl = 0x2, kHotKeyShift = 0x4,
                          kHotKeyWin = 0x8;

// A virtual key Windows assigns to nothing: tapped between a modifier's
// press and its release, it tells the program in front that the modifier
// was used with a key, not pressed alone.
inline constexpr std::uint8_t kUnassignedVirtualKey = 0xE8;

// Alt let go of alone opens the menu bar of the program in front, the Win
// key the Start menu; the hot key's own key went to us, so from the program's
// side it was alone.  A tap of kUnassignedVirtualKey while they are held
// prevents that.
bool HotKeyNeedsMaskKey(unsigned modifier_flags);

// The keys to wait for before the copy keys play: the modifiers, either
// hand's, and the hot key's own key (0 when unknown).  Nothing else is
// polled: watching every key would look like a key logger and has no use
// here.
std::array<std::uint8_t, 6> KeysHeldByHotKey(std::uint8_t hot_key);

}  // namespace velnor
