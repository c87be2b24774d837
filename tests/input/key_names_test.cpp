/*
 * Checks the table of key names against the lookup that turns typed text into a virtual-key code.
 * The first test pins the table's size, order and uniqueness, the second feeds chosen texts to the
 * lookup, and the third sends the whole table back through it.
 */
#include "input/key_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace velnor {
namespace {

TEST(KeyNamesTest, HoldsSeventyTwoDistinctNamesAndCodesInOrder) {
  const auto names = KeyNames();
  ASSERT_EQ(names.size(), 72u);
  EXPECT_EQ(names.front().name, "LButton");
  EXPECT_EQ(names[27].name, "Insert");
  EXPECT_EQ(names[27].virtual_key, 0x2D);
  EXPECT_EQ(names.back().name, "Scroll");
  // Names are compared in lower case because the lookup ignores case: two entries differing only
  // in case would shrink this set below 72 and make a lookup ambiguous.
  std::set<std::string> lower_names;
  std::set<int> codes;
  for (const KeyName& key : names) {
    std::string lower(key.name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    lower_names.insert(lower);
    codes.insert(key.virtual_key);
  }
  EXPECT_EQ(lower_names.size(), 72u);
  EXPECT_EQ(codes.size(), 72u);
}

TEST(KeyNamesTest, FindsANameWhateverItsCaseAndSurroundingBlanks) {
  struct Case {
    std::string text;
    // Empty when the text names no key. Blanks are dropped at the ends only, so " f5 " gives 0x74
    // but "f 5" gives nothing.
    std::optional<std::uint8_t> virtual_key;
  };
  const Case cases[] = {
      {"F5", 0x74},         {"f5", 0x74},        {" f5 ", 0x74},      {"\tINSERT\n", 0x2D},
      {"numpad0", 0x60},    {"Scroll", 0x91},    {"lbutton", 0x01},   {"F24", 0x87},
      {"Foo", std::nullopt}, {"", std::nullopt}, {"f 5", std::nullopt},
      {"Insertx", std::nullopt}, {"F25", std::nullopt},
      {"\xC9nd", std::nullopt},  // only A-Z fold: a non-ASCII byte stays
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindKeyName(c.text), c.virtual_key) << "[" << c.text << "]";
  }
}

TEST(KeyNamesTest, EveryNameIsFoundInLowerAndUpperCase) {
  for (const KeyName& key : KeyNames()) {
    std::string lower(key.name), upper(key.name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(FindKeyName(lower), key.virtual_key) << lower;
    EXPECT_EQ(FindKeyName("  " + upper + "   "), key.virtual_key) << upper;
  }
}

}  // namespace
}  // namespace velnor
