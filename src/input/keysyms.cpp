#include "input/keysyms.h"

#include <array>
#include <utility>

namespace velnor {
namespace {

// Keysym values as the X protocol defines them; the names are in comments so
// that no X header is needed here.
constexpr std::pair<std::uint8_t, std::uint32_t> kNamedVirtualKeys[] = {
    {0x03, 0xff6b},  // VK_CANCEL (Ctrl+Break): Break
    {0x08, 0xff08},  // BackSpace
    {0x09, 0xff09},  // Tab
    {0x0C, 0xff0b},  // Clear
    {0x0D, 0xff0d},  // Return
    {0x10, 0xffe1},  // Shift_L
    {0x11, 0xffe3},  // Control_L
    {0x12, 0xffe9},  // VK_MENU: Alt_L
    {0x13, 0xff13},  // Pause
    {0x14, 0xffe5},  // VK_CAPITAL: Caps_Lock
    {0x1B, 0xff1b},  // Escape
    {0x20, 0x0020},  // space
    {0x21, 0xff55},  // VK_PRIOR: Prior (Page_Up)
    {0x22, 0xff56},  // VK_NEXT: Next (Page_Down)
    {0x23, 0xff57},  // End
    {0x24, 0xff50},  // Home
    {0x25, 0xff51},  // Left
    {0x26, 0xff52},  // Up
    {0x27, 0xff53},  // Right
    {0x28, 0xff54},  // Down
    {0x29, 0xff60},  // Select
    {0x2A, 0xff61},  // VK_PRINT: Print
    {0x2B, 0xff62},  // Execute
    {0x2C, 0xff61},  // VK_SNAPSHOT (Print Screen): Print
    {0x2D, 0xff63},  // Insert
    {0x2E, 0xffff},  // Delete
    {0x2F, 0xff6a},  // Help
    {0x5B, 0xffeb},  // VK_LWIN: Super_L
    {0x5C, 0xffec},  // VK_RWIN: Super_R
    {0x5D, 0xff67},  // VK_APPS: Menu
    {0x6A, 0xffaa},  // KP_Multiply
    {0x6B, 0xffab},  // KP_Add
    {0x6C, 0xffac},  // KP_Separator
    {0x6D, 0xffad},  // KP_Subtract
    {0x6E, 0xffae},  // KP_Decimal
    {0x6F, 0xffaf},  // KP_Divide
    {0x90, 0xff7f},  // Num_Lock
    {0x91, 0xff14},  // VK_SCROLL: Scroll_Lock
    {0xA0, 0xffe1},  // VK_LSHIFT: Shift_L
    {0xA1, 0xffe2},  // VK_RSHIFT: Shift_R
    {0xA2, 0xffe3},  // VK_LCONTROL: Control_L
    {0xA3, 0xffe4},  // VK_RCONTROL: Control_R
    {0xA4, 0xffe9},  // VK_LMENU: Alt_L
    {0xA5, 0xffea},  // VK_RMENU: Alt_R
    {0xBA, 0x003b},  // VK_OEM_1: semicolon
    {0xBB, 0x003d},  // VK_OEM_PLUS: equal
    {0xBC, 0x002c},  // VK_OEM_COMMA: comma
    {0xBD, 0x002d},  // VK_OEM_MINUS: minus
    {0xBE, 0x002e},  // VK_OEM_PERIOD: period
    {0xBF, 0x002f},  // VK_OEM_2: slash
    {0xC0, 0x0060},  // VK_OEM_3: grave
    {0xDB, 0x005b},  // VK_OEM_4: bracketleft
    {0xDC, 0x005c},  // VK_OEM_5: backslash
    {0xDD, 0x005d},  // VK_OEM_6: bracketright
    {0xDE, 0x0027},  // VK_OEM_7: apostrophe
    {0xE2, 0x003c},  // VK_OEM_102 (the extra key of 102-key keyboards): less
};

constexpr std::uint32_t kKeypadZero = 0xffb0;  // KP_0; KP_1..KP_9 follow
constexpr std::uint32_t kFunctionOne = 0xffbe;  // F1; F2..F24 follow

constexpr std::array<std::uint32_t, 256> BuildVirtualKeyTable() {
  std::array<std::uint32_t, 256> table{};
  for (const auto& [code, keysym] : kNamedVirtualKeys) table[code] = keysym;
  for (unsigned c = 0x30; c <= 0x39; ++c) table[c] = c;          // 0..9
  for (unsigned c = 0x41; c <= 0x5A; ++c) table[c] = c + 0x20;   // a..z
  for (unsigned c = 0; c <= 9; ++c) table[0x60 + c] = kKeypadZero + c;
  for (unsigned c = 0; c < 24; ++c) table[0x70 + c] = kFunctionOne + c;
  return table;
}
constexpr std::array<std::uint32_t, 256> kVirtualKeyKeysyms = BuildVirtualKeyTable();

constexpr std::uint32_t kUnicodeKeysym = 0x01000000;  // plus the code point

// Windows-1252 0x80-0x9F; 0 where the code page has no character.
constexpr std::uint32_t kWindows1252HighControls[32] = {
    0x20ac,                   // 80 EuroSign
    0,                        // 81
    0x0afd,                   // 82 singlelowquotemark
    0x08f6,                   // 83 function (f with hook)
    0x0afe,                   // 84 doublelowquotemark
    0x0aae,                   // 85 ellipsis
    0x0af1,                   // 86 dagger
    0x0af2,                   // 87 doubledagger
    kUnicodeKeysym + 0x02C6,  // 88 U02C6 modifier circumflex
    0x0ad5,                   // 89 permille
    0x01a9,                   // 8A Scaron
    kUnicodeKeysym + 0x2039,  // 8B U2039 single left angle quotation mark
    0x13bc,                   // 8C OE
    0,                        // 8D
    0x01ae,                   // 8E Zcaron
    0,                        // 8F
    0,                        // 90
    0x0ad0,                   // 91 leftsinglequotemark
    0x0ad1,                   // 92 rightsinglequotemark
    0x0ad2,                   // 93 leftdoublequotemark
    0x0ad3,                   // 94 rightdoublequotemark
    kUnicodeKeysym + 0x2022,  // 95 U2022 bullet (no exact named keysym)
    0x0aaa,                   // 96 endash
    0x0aa9,                   // 97 emdash
    kUnicodeKeysym + 0x02DC,  // 98 U02DC small tilde
    0x0ac9,                   // 99 trademark
    0x01b9,                   // 9A scaron
    kUnicodeKeysym + 0x203A,  // 9B U203A single right angle quotation mark
    0x13bd,                   // 9C oe
    0,                        // 9D
    0x01be,                   // 9E zcaron
    0x13be,                   // 9F Ydiaeresis
};

}  // namespace

std::uint32_t VirtualKeyKeysym(std::uint8_t virtual_key) {
  return kVirtualKeyKeysyms[virtual_key];
}

std::uint32_t Windows1252CharacterKeysym(unsigned char character) {
  switch (character) {
    case 0x08: return 0xff08;  // BackSpace
    case 0x09: return 0xff09;  // Tab
    case 0x0A:                 // a line feed is typed as Return
    case 0x0D: return 0xff0d;  // Return
    case 0x1B: return 0xff1b;  // Escape
    default: break;
  }
  if (character >= 0x80 && character <= 0x9F) return kWindows1252HighControls[character - 0x80];
  if (character < 0x20 || character == 0x7F) return 0;
  return character;  // Latin-1 keysyms equal the code point
}

}  // namespace velnor
