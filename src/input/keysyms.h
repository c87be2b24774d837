// Our one table from Windows virtual-key codes and Windows-1252 characters to
// X keysyms, so that the desktop side can grab hot keys and type scripts.
#pragma once

#include <cstdint>

namespace velnor {

// The keysym of the key that a virtual-key code names: letters give the
// lower-case letter, digits the digit, and so on.  0 for codes with no key
// on an X keyboard: the mouse buttons, and codes we do not map.
std::uint32_t VirtualKeyKeysym(std::uint8_t virtual_key);

// The keysym that types `character` (Windows-1252): the Latin-1 code point
// for 0x20-0x7E and 0xA0-0xFF, the X keysym of 0x80-0x9F characters, the
// keysym of Tab, Return, BackSpace and Escape for those controls; 0 for the
// other controls and the bytes Windows-1252 leaves undefined.
std::uint32_t Windows1252CharacterKeysym(unsigned char character);

}  // namespace velnor
