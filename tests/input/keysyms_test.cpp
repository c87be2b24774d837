#include "input/keysyms.h"

#include <gtest/gtest.h>

#include <set>

#include "input/key_names.h"

namespace velnor {
namespace {

// Expected values are the X protocol's keysym numbers (keysymdef.h).
TEST(KeysymsTest, VirtualKeysMapToTheKeysymsOfTheSameKeys) {
  struct Case {
    std::uint8_t virtual_key;
    std::uint32_t keysym;
  };
  const Case cases[] = {
      {0x41, 0x61},    {0x51, 0x71},    {0x5A, 0x7A},    // a q z: lower-case letters
      {0x30, 0x30},    {0x39, 0x39},                     // digits
      {0x70, 0xffbe},  {0x7B, 0xffc9},  {0x87, 0xffd5},  // F1 F12 F24
      {0x60, 0xffb0},  {0x69, 0xffb9},                   // KP_0 KP_9
      {0x6A, 0xffaa},  {0x6F, 0xffaf},                   // KP_Multiply KP_Divide
      {0x2D, 0xff63},  {0x2E, 0xffff},  {0x2F, 0xff6a},  // Insert Delete Help
      {0x08, 0xff08},  {0x09, 0xff09},  {0x0C, 0xff0b},  // BackSpace Tab Clear
      {0x0D, 0xff0d},  {0x13, 0xff13},  {0x14, 0xffe5},  // Return Pause Caps_Lock
      {0x1B, 0xff1b},  {0x20, 0x20},                     // Escape space
      {0x21, 0xff55},  {0x22, 0xff56},  {0x23, 0xff57},  // Prior Next End
      {0x24, 0xff50},  {0x25, 0xff51},  {0x28, 0xff54},  // Home Left Down
      {0x10, 0xffe1},  {0x11, 0xffe3},  {0x12, 0xffe9},  // Shift_L Control_L Alt_L
      {0x90, 0xff7f},  {0x91, 0xff14},                   // Num_Lock Scroll_Lock
      {0x2C, 0xff61},  {0x29, 0xff60},  {0x2B, 0xff62},  // Print Select Execute
      {0xBA, 0x3b},    {0xBB, 0x3d},    {0xBC, 0x2c},    // ; = ,
      {0xBD, 0x2d},    {0xBE, 0x2e},    {0xBF, 0x2f},    // - . /
      {0xC0, 0x60},    {0xDB, 0x5b},    {0xDC, 0x5c},    // ` [ backslash
      {0xDD, 0x5d},    {0xDE, 0x27},                     // ] '
      {0x01, 0},       {0x02, 0},       {0x04, 0},       // mouse buttons: no key
      {0x00, 0},       {0xFF, 0},       {0x88, 0},       // codes naming no key
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VirtualKeyKeysym(c.virtual_key), c.keysym)
        << "virtual key 0x" << std::hex << int{c.virtual_key};
  }
}

TEST(KeysymsTest, EveryKeyNameButTheMouseButtonsHasItsOwnKeysym) {
  const std::set<std::uint8_t> mouse_buttons = {0x01, 0x02, 0x04};
  // Print and SnapShot are the same key on an X keyboard.
  std::set<std::uint32_t> seen;
  int duplicates = 0;
  for (const KeyName& key : KeyNames()) {
    const std::uint32_t keysym = VirtualKeyKeysym(key.virtual_key);
    if (mouse_buttons.count(key.virtual_key)) {
      EXPECT_EQ(keysym, 0u) << key.name;
      continue;
    }
    EXPECT_NE(keysym, 0u) << key.name;
    if (!seen.insert(keysym).second) ++duplicates;
  }
  EXPECT_EQ(duplicates, 1);
}

TEST(KeysymsTest, Windows1252CharactersMapToTheirKeysyms) {
  for (unsigned c = 0x20; c <= 0x7E; ++c) EXPECT_EQ(Windows1252CharacterKeysym(c), c) << c;
  for (unsigned c = 0xA0; c <= 0xFF; ++c) EXPECT_EQ(Windows1252CharacterKeysym(c), c) << c;
  struct Case {
    unsigned char character;
    std::uint32_t keysym;
  };
  const Case cases[] = {
      {0x09, 0xff09}, {0x0D, 0xff0d}, {0x0A, 0xff0d}, {0x08, 0xff08}, {0x1B, 0xff1b},
      {0x00, 0},      {0x01, 0},      {0x1F, 0},      {0x7F, 0},
      {0x80, 0x20ac},      // EuroSign
      {0x85, 0x0aae},      // ellipsis
      {0x8A, 0x01a9},      // Scaron
      {0x92, 0x0ad1},      // rightsinglequotemark
      {0x96, 0x0aaa},      // endash
      {0x99, 0x0ac9},      // trademark
      {0x9F, 0x13be},      // Ydiaeresis
      {0x88, 0x010002c6},  // a Unicode keysym where no named one exists
      {0x81, 0}, {0x8D, 0}, {0x8F, 0}, {0x90, 0}, {0x9D, 0},  // undefined bytes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Windows1252CharacterKeysym(c.character), c.keysym)
        << "character 0x" << std::hex << int{c.character};
  }
}

TEST(KeysymsTest, EveryDefinedCharacterOf0x80To0x9FHasADistinctKeysym) {
  const std::set<unsigned> undefined = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
  std::set<std::uint32_t> seen;
  for (unsigned c = 0x80; c <= 0x9F; ++c) {
    if (undefined.count(c)) continue;
    const std::uint32_t keysym = Windows1252CharacterKeysym(c);
    EXPECT_NE(keysym, 0u) << c;
    EXPECT_GT(keysym, 0xFFu) << "not a Latin-1 keysym: " << c;
    EXPECT_TRUE(seen.insert(keysym).second) << c;
  }
}

}  // namespace
}  // namespace velnor
