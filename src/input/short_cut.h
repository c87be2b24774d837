// A key combination as one 16-bit value: a virtual-key code and modifiers.
#pragma once

#include <cstdint>

namespace velnor {

// Bits 0-12 a Windows virtual-key code, 0x2000 Shift, 0x4000 Ctrl,
// 0x8000 Alt.  16507 (0x407B) is Ctrl+F12, 16465 (0x4051) Ctrl+Q.
using TShortCut = std::uint16_t;

inline constexpr TShortCut kShortCutShift = 0x2000;
inline constexpr TShortCut kShortCutCtrl = 0x4000;
inline constexpr TShortCut kShortCutAlt = 0x8000;
inline constexpr TShortCut kShortCutKeyCodeMask = 0x1FFF;

// The key code, bits 0-12.
constexpr unsigned ShortCutKeyCode(TShortCut key) { return key & kShortCutKeyCodeMask; }

// What a registration is given: the low 8 bits of the key code; bits 8-12
// are dropped.
constexpr std::uint8_t ShortCutVirtualKey(TShortCut key) {
  return static_cast<std::uint8_t>(ShortCutKeyCode(key) & 0xFF);
}

// The registration's modifier flags (MOD_SHIFT, MOD_CONTROL, MOD_ALT) or-ed.
unsigned ShortCutModifierFlags(TShortCut key);

}  // namespace velnor
