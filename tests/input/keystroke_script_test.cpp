/*
 * Checks how keystroke scripts turn into key events, by comparing a readable list of those events
 * with the expected text. ScriptEvents takes a whole script and puts a wait after each element,
 * while SendKeyGroup takes a single element and adds no wait. Modifiers go down in the order
 * Shift, Alt, Ctrl and come up in that same order, whatever order the script names them in.
 */
#include "input/keystroke_script.h"

#include <gtest/gtest.h>

#include <string>

#include "input/send_key_group.h"

namespace velnor {
namespace {

// The separator goes only between events, so an empty list gives an empty text, which is what the
// empty script must produce.
std::string Described(const std::vector<KeyEvent>& events) {
  std::string text;
  for (const KeyEvent& event : events) {
    if (!text.empty()) text += ", ";
    text += Describe(event);
  }
  return text;
}

struct ScriptCase {
  std::string script;
  std::string events;
};

TEST(KeystrokeScriptTest, PlaysTheExampleScripts) {
  // Shifted characters are rewritten before the script is cut into elements, which explains the
  // odd rows. "{a!}" becomes "{a{!1}}": the first closing brace ends the group, so its '!' puts
  // Shift on 'a' and the last brace is typed alone. An upper-case letter adds a Shift of its own,
  // as in "{^C}".
  const ScriptCase cases[] = {
      {"{^c}", "Ctrl down, tap 'c', Ctrl up, wait"},
      {"{^[Insert]}", "Ctrl down, tap [0x2D], Ctrl up, wait"},
      {"Hello",
       "Shift down, tap 'H', Shift up, wait, tap 'e', wait, tap 'l', wait, tap 'l', wait, "
       "tap 'o', wait"},
      {"a!b", "tap 'a', wait, Shift down, tap '1', Shift up, wait, tap 'b', wait"},
      {"{!a}", "Shift down, tap 'a', Shift up, wait"},
      {"{^C}", "Shift down, Ctrl down, tap 'C', Shift up, Ctrl up, wait"},
      {"{&x}", "Alt down, tap 'x', Alt up, wait"},
      {"[F5]", "tap [0x74], wait"},
      {"[f5]", "tap [0x74], wait"},
      {"[ f5 ]", "tap [0x74], wait"},
      {"[Foo]", "wait"},
      {"[]", "wait"},
      {"{^[Insert]x}", "Ctrl down, Ctrl up, wait"},
      {"{x[Tab]}", "tap [0x09], wait"},
      {"{^cd}", "Ctrl down, tap 'c', Ctrl up, wait"},
      {"\xA3", "Shift down, tap '3', Shift up, wait"},
      {"~", "Shift down, tap '#', Shift up, wait"},
      {"{!&^x}",
       "Shift down, tap '{', Shift up, wait, Shift down, tap '6', Shift up, wait, tap 'x', wait, "
       "tap '}', wait"},
      {"{a!}", "Shift down, tap 'a', Shift up, wait, tap '}', wait"},
      {"}{a}", "tap '}', wait, tap 'a', wait"},
      {"a{^[Insert]}[Return]",
       "tap 'a', wait, Ctrl down, tap [0x2D], Ctrl up, wait, tap [0x0D], wait"},
      {"", ""},
      {"{!&a}", "Shift down, tap '{', Shift up, wait, tap 'a', wait, tap '}', wait"},
      {"{&^Q}",
       "Shift down, Alt down, tap '{', Shift up, Alt up, wait, Shift down, tap 'Q', Shift up, "
       "wait, tap '}', wait"},
      {" ", "tap '\\x20', wait"},
      {"\xE9", "tap '\\xE9', wait"},
  };
  for (const ScriptCase& c : cases) {
    EXPECT_EQ(Described(ScriptEvents(c.script)), c.events) << "script '" << c.script << "'";
  }
}

// Even a complete group loses its meaning after an unclosed opener: in "x[{^c}" the '[' never
// closes, so '^' is typed as Shift and '6', and Ctrl is not pressed.
TEST(KeystrokeScriptTest, AnUnclosedOpenerTypesItselfAndTheRestAsPlainCharacters) {
  const ScriptCase cases[] = {
      {"{^c",
       "tap '{', wait, Shift down, tap '6', Shift up, wait, tap 'c', wait"},
      {"[F5", "tap '[', wait, Shift down, tap 'F', Shift up, wait, tap '5', wait"},
      {"[a!", "tap '[', wait, tap 'a', wait, Shift down, tap '1', Shift up, wait"},
      {"{[Tab]",
       "tap '{', wait, tap '[', wait, Shift down, tap 'T', Shift up, wait, tap 'a', wait, "
       "tap 'b', wait, tap ']', wait"},
      {"x[{^c}",
       "tap 'x', wait, tap '[', wait, tap '{', wait, Shift down, tap '6', Shift up, wait, "
       "tap 'c', wait, tap '}', wait"},
  };
  for (const ScriptCase& c : cases) {
    EXPECT_EQ(Described(ScriptEvents(c.script)), c.events) << "script '" << c.script << "'";
  }
}

// An empty group still counts as an element and gets its wait, even "{}", which has no key event
// before it.
TEST(KeystrokeScriptTest, AnEmptyBraceGroupPressesAndReleasesOnlyItsModifiers) {
  const ScriptCase cases[] = {
      {"{}", "wait"},
      {"{!}", "Shift down, Shift up, wait"},
      {"{&}", "Alt down, Alt up, wait"},
      {"{^}", "Ctrl down, Ctrl up, wait"},
      {"a{^}b", "tap 'a', wait, Ctrl down, Ctrl up, wait, tap 'b', wait"},
  };
  for (const ScriptCase& c : cases) {
    EXPECT_EQ(Described(ScriptEvents(c.script)), c.events) << "script '" << c.script << "'";
  }
}

// Called directly, the function sees text that has not been rewritten, so "!" is a tap of '!' and
// not Shift with '1'. In "{^^c}" the first '^' is taken as Ctrl and the second becomes the
// character, so 'c' is not tapped.
TEST(SendKeyGroupTest, InterpretsOneElementWithoutItsWait) {
  const ScriptCase cases[] = {
      {"{^c}", "Ctrl down, tap 'c', Ctrl up"},
      {"Z", "Shift down, tap 'Z', Shift up"},
      {"!", "tap '!'"},  // a lone modifier character outside a group is a character
      {"]", "tap ']'"},
      {"{", "tap '{'"},
      {"[Home]", "tap [0x24]"},
      {"[Nothing]", ""},
      {"{!^[End]}", "Shift down, Ctrl down, tap [0x23], Shift up, Ctrl up"},
      // Without the rewrite, each modifier character is looked for anywhere.
      {"{^&!x}", "Shift down, Alt down, Ctrl down, tap 'x', Shift up, Alt up, Ctrl up"},
      {"{^^c}", "Ctrl down, tap '^', Ctrl up"},
      {"", ""},
  };
  for (const ScriptCase& c : cases) {
    EXPECT_EQ(Described(SendKeyGroup(c.script)), c.events) << "element '" << c.script << "'";
  }
}

}  // namespace
}  // namespace velnor
