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

TEST(ShortCutTest, NamesTheCombinationAsAUserReadsIt) {
  const std::pair<TShortCut, const char*> cases[] = {
      {16465, "Ctrl+Q"},
      {16507, "Ctrl+F12"},
      {0xE000 | 0x2D, "Ctrl+Alt+Shift+Ins"},
      {0x4000 | 0x151, "Ctrl+Q"},  // bits 8-12 dropped, as registered
      {0x8000 | 0x70, "Alt+F1"},
      {0x2000 | 0x39, "Shift+9"},
      {0x4000 | 0xBA, "Ctrl+;"},
      {0x4000 | 0x21, "Ctrl+PgUp"},
      {0x4000 | 0x60, "Ctrl+NumPad0"},
      {0x4000 | 0x6B, "Ctrl+Add"},
      {0x4000 | 0x20, "Ctrl+Space"},
      {0x4000 | 0xE8, "Ctrl+0xE8"},
      {0x1B, "Esc"},
  };
  for (const auto& [key, text] : cases) EXPECT_EQ(ShortCutText(key), text) << key;
}

}  // namespace
}  // namespace velnor
