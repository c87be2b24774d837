#include "input/hot_key_press.h"

namespace velnor {

bool HotKeyNeedsMaskKey(unsigned modifier_flags) {
  return (modifier_flags & (kHotKeyAlt | kHotKeyWin)) != 0;
}

std::array<std::uint8_t, 6> KeysHeldByHotKey(std::uint8_t hot_key) {
  // VK_SHIFT, VK_CONTROL and VK_MENU stand for either hand's key.
  constexpr std::uint8_t kShift = 0x10, kControl = 0x11, kMenu = 0x12, kLeftWin = 0x5B,
                         kRightWin = 0x5C;
  return {kShift, kControl, kMenu, kLeftWin, kRightWin, hot_key};
}

}  // namespace velnor
