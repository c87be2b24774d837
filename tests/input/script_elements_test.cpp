#include "input/script_elements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/shifted_characters.h"

namespace velnor {
namespace {

using Elements = std::vector<std::string>;

TEST(ShiftedCharactersTest, RewritesEachShiftedCharacterExceptAModifierAfterABrace) {
  struct Case {
    std::string script;
    std::string rewritten;
  };
  const Case cases[] = {
      {"a!b", "a{!1}b"},
      {"!", "{!1}"},  // the first character has no brace before it
      {"{!a}", "{!a}"},
      {"{&x}", "{&x}"},
      {"{^c}", "{^c}"},
      {"{!&^x}", "{!{!7}{!6}x}"},
      {"{a!}", "{a{!1}}"},
      {"\"$%*()", "{!2}{!4}{!5}{!8}{!9}{!0}"},
      {"_+~@:<>?|", "{!-}{!=}{!#}{!'}{!;}{!,}{!.}{!/}{!\\}"},
      {"\xA3\xAC", "{!3}{!`}"},  // pound sign and not sign
      {"#'", "#'"},              // not in the table
      {"{{!", "{{!"},
      {"x{!!", "x{!{!1}"},  // only the first after the brace is a modifier
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RewriteShiftedCharacters(c.script), c.rewritten) << c.script;
  }
}

TEST(ShiftedCharactersTest, TheTableHasTwentyCharacters) {
  int shifted = 0;
  for (int c = 0; c < 256; ++c) {
    if (ShiftedCharacterBase(static_cast<char>(c))) ++shifted;
  }
  EXPECT_EQ(shifted, 20);
  EXPECT_EQ(ShiftedCharacterBase('#'), std::nullopt);
  EXPECT_EQ(ShiftedCharacterBase('\''), std::nullopt);
}

TEST(ScriptElementsTest, CutsGroupsAndSingleCharactersFromLeftToRight) {
  struct Case {
    std::string script;
    Elements elements;
  };
  const Case cases[] = {
      {"{^c}", {"{^c}"}},
      {"Hello", {"H", "e", "l", "l", "o"}},
      {"a!b", {"a", "{!1}", "b"}},
      {"{!&^x}", {"{!{!7}", "{!6}", "x", "}"}},
      {"{a!}", {"{a{!1}", "}"}},
      {"}{a}", {"}", "{a}"}},
      {"]x", {"]", "x"}},
      {"a{^[Insert]}[Return]", {"a", "{^[Insert]}", "[Return]"}},
      {"[a{b]c}", {"[a{b]", "c", "}"}},  // braces are plain inside brackets
      {"{x[Tab]}", {"{x[Tab]}"}},
      {"[]{}", {"[]", "{}"}},
      {"", {}},
      // An opener with nothing to close it: it and the rest are plain
      // characters, each as it would be typed alone.
      {"{^c", {"{", "{!6}", "c"}},
      {"{", {"{"}},
      {"ab[", {"a", "b", "["}},
      {"[a!", {"[", "a", "{!1}"}},
      {"[{^c}", {"[", "{", "{!6}", "c", "}"}},
      {"{[Tab]", {"{", "[", "T", "a", "b", "]"}},
      {"x{y[z", {"x", "{", "y", "[", "z"}},
      {"{!1}[x", {"{!1}", "[", "x"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScriptElements(c.script), c.elements) << c.script;
  }
}

}  // namespace
}  // namespace velnor
