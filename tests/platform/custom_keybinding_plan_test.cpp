// Whether our GNOME custom shortcut goes into the user's list: appended once,
// never over the user's own entries, never again once removed.
#include "platform/gnome/custom_keybinding_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velnor {
namespace {

const std::string kOurs =
    std::string(kGnomeCustomKeybindingFolder) + "velnor-dictionary-control-q/";
const std::string kUsers = std::string(kGnomeCustomKeybindingFolder) + "custom0/";
const std::string kCommand = "'/usr/bin/dic_velnor' --lookup-selection";

TEST(CustomKeybindingPlan, AddsOnlyWhatIsNeitherThereNorRemovedNorTaken) {
  const CustomKeybinding wanted{kOurs, "velnor", "<Control>q", kCommand};
  struct Case {
    const char* name;
    std::vector<CustomKeybinding> listed;
    std::vector<std::string> added_before;
    KeybindingStep expected;
  } const cases[] = {
      {"first start, empty list", {}, {}, KeybindingStep::Add},
      {"first start, the user's entry on another key",
       {{kUsers, "terminal", "<Super>t", "foot"}},
       {},
       KeybindingStep::Add},
      {"ours is listed",
       {{kUsers, "t", "<Super>t", "foot"}, wanted},
       {kOurs},
       KeybindingStep::AlreadyBound},
      {"ours is listed, the user moved it to another key",
       {{kOurs, "velnor", "<Super>d", kCommand}},
       {kOurs},
       KeybindingStep::AlreadyBound},
      {"ours was added and then removed",
       {{kUsers, "t", "<Super>t", "foot"}},
       {kOurs},
       KeybindingStep::RemovedByUser},
      {"the user's own entry runs our command on the key",
       {{kUsers, "mine", "<Primary>Q", kCommand}},
       {},
       KeybindingStep::AlreadyBound},
      {"the user's own entry runs something else on the key",
       {{kUsers, "quit", "<Ctrl>q", "xkill"}},
       {},
       KeybindingStep::KeyTaken},
      {"another key with our command is no reason to skip",
       {{kUsers, "mine", "<Control>F12", kCommand}},
       {},
       KeybindingStep::Add},
      {"an entry with no binding takes no key",
       {{kUsers, "off", "", "xkill"}},
       {},
       KeybindingStep::Add},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlanKeybinding(c.listed, c.added_before, wanted), c.expected);
  }
}

TEST(CustomKeybindingPlan, SameAcceleratorHoweverSpelt) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } const cases[] = {
      {"<Control>q", "<Control>q", true},
      {"<Control>q", "<Ctrl>Q", true},
      {"<Control>q", "<Primary>q", true},
      {"<Shift><Control>a", "<Control><Shift>a", true},
      {"<Control>q", "<Control><Shift>q", false},
      {"<Control>q", "q", false},
      {"<Control>F12", "<Control>F1", false},
      {"", "", false},
      {"<Mod1>x", "<Alt>x", true},
  };
  for (const Case& c : cases) EXPECT_EQ(SameAccelerator(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST(CustomKeybindingPlan, OurPathsAreValidSettingsPathsOnePerKey) {
  EXPECT_EQ(VelnorKeybindingPath("<Control>q"), kOurs);
  EXPECT_EQ(VelnorKeybindingPath("<Control>F12"),
            std::string(kGnomeCustomKeybindingFolder) + "velnor-dictionary-control-f12/");
  EXPECT_NE(VelnorKeybindingPath("<Control>q"), VelnorKeybindingPath("<Control><Shift>q"));
}

// GNOME takes '%' for the start of a field code: "%b" would be dropped.
TEST(CustomKeybindingPlan, ThePercentSignsOfTheCommandAreDoubledAndNothingElse) {
  struct Case {
    const char* command;
    const char* expected;
  } const cases[] = {
      {"'/opt/a%b/dic_velnor' --lookup-selection", "'/opt/a%%b/dic_velnor' --lookup-selection"},
      {"'/opt/100%%/x' --lookup-selection", "'/opt/100%%%%/x' --lookup-selection"},
      {"'/opt/it'\\''s \"$x\" \\/dic_velnor' --lookup-selection",
       "'/opt/it'\\''s \"$x\" \\/dic_velnor' --lookup-selection"},
      {"%", "%%"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GnomeShortcutCommand(c.command), c.expected) << c.command;
}

}  // namespace
}  // namespace velnor
