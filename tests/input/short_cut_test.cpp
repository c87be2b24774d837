#include "input/short_cut.h"

#include <gtest/gtest.h>

#include "input/hot_key_registration.h"

namespace velnor {
namespace {

struct ShortCutCase {
  TShortCut key;
  unsigned key_code;
  std::uint8_t virtual_key;
  unsigned modifiers;
};

TEST(ShortCutTest, DecodesKeyCodeVirtualKeyAndModifierFlags) {
  const ShortCutCase cases[] = {
      {16507, 0x7B, 0x7B, MOD_CONTROL},                       // Ctrl+F12
      {16465, 0x51, 0x51, MOD_CONTROL},                       // Ctrl+Q
      {0x2000 | 0x4000 | 0x8000 | 0x41, 0x41, 0x41, 7},       // all three + A
      {0x4000 | 0x151, 0x151, 0x51, MOD_CONTROL},             // bits 8-12 dropped
      {0, 0, 0, 0},                                           // no key at all
      {0x2000 | 0x70, 0x70, 0x70, MOD_SHIFT},                 // Shift+F1
      {0x8000 | 0x1FFF, 0x1FFF, 0xFF, MOD_ALT},               // Alt, every key bit
      {0x2000 | 0x8000 | 0x2D, 0x2D, 0x2D, MOD_SHIFT | MOD_ALT},
  };
  for (const ShortCutCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "key 0x" << std::hex << c.key);
    EXPECT_EQ(ShortCutKeyCode(c.key), c.key_code);
    EXPECT_EQ(ShortCutVirtualKey(c.key), c.virtual_key);
    EXPECT_EQ(ShortCutModifierFlags(c.key), c.modifiers);
  }
}

}  // namespace
}  // namespace velnor
