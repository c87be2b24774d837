// On sway: which config file our lines go in, and whether the config sway
// has loaded already binds our keys.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "input/fis_hot_key.h"
#include "platform/sway/sway_config_bindings.h"
#include "platform/sway/sway_config_file.h"
#include "platform/wayland/advised_hot_keys.h"

namespace velnor {
namespace {

// Checks how sway's config is found and read, without a running sway: the config text is written
// in the cases, and lambdas answer whether a path exists, what an include holds or what sway has
// loaded. The first tests settle which file belongs to the user and what the notice tells them to
// do with it. The next ones ask whether a config text binds a key to our look-up, and feed the
// lines we advise back to that reader. The last test joins both halves through AdvisedHotKeys and
// two hot keys.
constexpr HotKeyCombination kCtrlF12{MOD_CONTROL, 0x7B};
constexpr HotKeyCombination kCtrlQ{MOD_CONTROL, 'Q'};

// user_config is the file that exists and is the user's own; new_config is where one would be
// created. With only /etc/sway/config present the first is empty, yet the second still names
// /h/.config/sway/config. An empty xdg falls back to /h/.config.
TEST(FindSwayConfig, TakesTheFirstFileSwayReadsOrNoneWhenOnlyTheSystemsExists) {
  struct Case {
    std::string xdg;
    std::set<std::string> files;
    std::string user_config, new_config;
  } const cases[] = {
      {"", {"/etc/sway/config"}, "", "/h/.config/sway/config"},
      {"", {"/h/.config/sway/config"}, "/h/.config/sway/config", "/h/.config/sway/config"},
      {"", {"/h/.sway/config", "/h/.config/sway/config"}, "/h/.sway/config",
       "/h/.config/sway/config"},
      {"", {"/h/.i3/config"}, "/h/.i3/config", "/h/.config/sway/config"},
      {"/x", {"/x/i3/config"}, "/x/i3/config", "/x/sway/config"},
      {"/x", {"/h/.config/sway/config"}, "", "/x/sway/config"},  // not where sway looks
  };
  for (const Case& c : cases) {
    const SwayConfigPlace place = FindSwayConfig(
        "/h", c.xdg, [&](const std::string& path) { return c.files.count(path) > 0; });
    // The message dereferences files.begin(), so a case with an empty set of files must not be
    // added.
    EXPECT_EQ(place.user_config, c.user_config) << c.xdg << " " << *c.files.begin();
    EXPECT_EQ(place.new_config, c.new_config) << c.xdg;
  }
}

TEST(FindSwayConfig, TheFileTheRunningSwayWasGivenWins) {
  // Every path exists for this lambda, so /t/sway.conf has to win over all the usual places, not
  // just fill in for missing ones.
  const auto all = [](const std::string&) { return true; };
  EXPECT_EQ(FindSwayConfig("/h", "", all, "/t/sway.conf").user_config, "/t/sway.conf");

  // The option's value may be the next argument, follow "=" or be attached to -c. "-d" must not be
  // taken for it, and no option gives an empty string.
  struct Case {
    std::vector<std::string> arguments;
    std::string config;
  } const cases[] = {
      {{"sway", "-c", "/t/a"}, "/t/a"},
      {{"/usr/bin/sway", "--debug", "--config", "b"}, "b"},
      {{"sway", "--config=/t/c"}, "/t/c"},
      {{"sway", "-c/t/d"}, "/t/d"},
      {{"sway"}, ""},
      {{"sway", "-d"}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SwayConfigOption(c.arguments), c.config) << c.config;

  // The pid is the number between the last dot before it and ".sock": 4242 here, while 1000 is
  // skipped.
  EXPECT_EQ(SwaySocketPid("/run/user/1000/sway-ipc.1000.4242.sock"), 4242);
  EXPECT_EQ(SwaySocketPid("sway-ipc.0.7.sock"), 7);
  // 0 stands for no pid: a different name, a pid that is no number, a missing pid and a missing
  // ".sock" each give it.
  for (const char* other : {"/tmp/gone.sock", "/run/sway-ipc.1000.x.sock", "/run/sway-ipc.1000.sock",
                            "/run/sway-ipc.1000.12"})
    EXPECT_EQ(SwaySocketPid(other), 0) << other;
}

TEST(UnboundHotKeysNotice, OnSwaySaysToCopyTheSystemsConfigWhenTheUserHasNone) {
  // No file exists, so user_config is empty and the notice has to take its copy-first branch. The
  // whole text is compared, so any change of wording must be made here too.
  const auto none = [](const std::string&) { return false; };
  EXPECT_EQ(UnboundHotKeysNotice(ShortcutMechanism::SwayBindsym, "/usr/bin/dic_velnor", {kCtrlQ},
                                 FindSwayConfig("/home/u", "", none)),
            "Ctrl+Q is not bound: sway binds keys only from its config, and you have none of "
            "your own (sway reads /etc/sway/config). First copy it, since a new file would "
            "replace all of sway's default keys and its bar:\n"
            "mkdir -p ~/.config/sway && cp /etc/sway/config ~/.config/sway/config\n"
            "then add these lines to ~/.config/sway/config and run 'swaymsg reload':\n"
            "bindsym Ctrl+q exec '/usr/bin/dic_velnor' --lookup-selection\n");
  // A config folder outside the home folder cannot be shortened to "~", and its blank means both
  // paths must be quoted for the shell.
  const std::string elsewhere =
      UnboundHotKeysNotice(ShortcutMechanism::SwayBindsym, "/usr/bin/dic_velnor", {kCtrlQ},
                           FindSwayConfig("/home/u", "/my conf", none));
  EXPECT_NE(elsewhere.find("mkdir -p '/my conf/sway' && cp /etc/sway/config "
                           "'/my conf/sway/config'\n"),
            std::string::npos)
      << elsewhere;

  // Only ~/.sway/config exists. The notice must name that file rather than new_config, and leave
  // out the copy command.
  const auto mine = [](const std::string& path) { return path == "/home/u/.sway/config"; };
  const std::string add =
      UnboundHotKeysNotice(ShortcutMechanism::SwayBindsym, "/usr/bin/dic_velnor", {kCtrlQ},
                           FindSwayConfig("/home/u", "", mine));
  EXPECT_NE(add.find("Add these lines to ~/.sway/config, then run 'swaymsg reload':\n"),
            std::string::npos)
      << add;
  EXPECT_EQ(add.find("cp /etc"), std::string::npos) << add;
}

TEST(SwayConfigBindsLookUp, ReadsSwaysSpellingsOfKeysFlagsVariablesAndQuotes) {
  // The blank in the folder matters: the cases write this path in single quotes, in double quotes
  // and with a backslash, and each must come out as one word. The bare name dic_velnor counts as
  // ours too.
  const std::string us = "/opt/my apps/dic_velnor";
  struct Case {
    const char* config;
    // Whether the text binds Ctrl+F12 and Ctrl+Q, in that order.
    bool f12, q;
  } const cases[] = {
      {"bindsym Ctrl+F12 exec '/opt/my apps/dic_velnor' --lookup-selection\n"
       "bindsym Ctrl+q exec '/opt/my apps/dic_velnor' --lookup-selection\n",
       true, true},
      {"bindsym --release --locked Control+f12 exec \"/opt/my apps/dic_velnor\" "
       "--lookup-selection\n",
       true, false},
      {"set $mod Ctrl\nset $dic dic_velnor\nbindsym $mod+Q exec $dic --lookup-selection\n", false,
       true},
      {"bindsym {\n  Ctrl+q exec dic_velnor --lookup-selection\n}\n", false, true},
      {"bindsym Ctrl+q exec /opt/my\\ apps/dic_velnor --lookup-selection\n", false, true},
      // Not ours, not the look-up, another mode, a comment, replaced or removed.
      {"bindsym Ctrl+q exec /usr/bin/other --lookup-selection\n", false, false},
      {"bindsym Ctrl+q exec dic_velnor\n", false, false},
      {"bindsym Ctrl+Shift+q exec dic_velnor --lookup-selection\n", false, false},
      {"mode \"resize\" {\n  bindsym Ctrl+q exec dic_velnor --lookup-selection\n}\n", false,
       false},
      {"# bindsym Ctrl+q exec dic_velnor --lookup-selection\n", false, false},
      {"bindsym Ctrl+q exec dic_velnor --lookup-selection\nbindsym Ctrl+q kill\n", false, false},
      {"bindsym Ctrl+q exec dic_velnor --lookup-selection\nunbindsym Ctrl+q\n", false, false},
      {"bindsym $mod+q exec dic_velnor --lookup-selection\n", false, false},  // $mod unset
  };
  // Both keys are asked of every text, so a binding of one that is also reported for the other
  // fails.
  for (const Case& c : cases) {
    EXPECT_EQ(SwayConfigBindsLookUp(c.config, us, kCtrlF12), c.f12) << c.config;
    EXPECT_EQ(SwayConfigBindsLookUp(c.config, us, kCtrlQ), c.q) << c.config;
  }
}

TEST(SwayConfigBindsLookUp, FollowsIncludesWithTheVariablesSetBefore) {
  std::vector<std::string> asked;
  // Gets the pattern after variables are replaced and returns the contents of the matching files,
  // not their names.
  const SwayIncludedFiles included = [&](const std::string& pattern) {
    asked.push_back(pattern);
    if (pattern == "/etc/sway/config.d/*") return std::vector<std::string>{"set $mod Ctrl\n"};
    if (pattern == "Ctrl.conf")  // includes itself: read a bounded number of times
      return std::vector<std::string>{"include $mod.conf\nbindsym $mod+q exec dic_velnor "
                                      "--lookup-selection\n"};
    return std::vector<std::string>{};
  };
  // The first include sets $mod to Ctrl, so the second asks for "Ctrl.conf", whose "$mod+q" then
  // reads as Ctrl+q. Variables must therefore pass into an included file and back out of it.
  EXPECT_TRUE(SwayConfigBindsLookUp("include /etc/sway/config.d/*\ninclude $mod.conf\n",
                                    "/bin/dic_velnor", kCtrlQ, included));
  EXPECT_EQ(asked.front(), "/etc/sway/config.d/*");
  // Checked before the last call below, which adds its own patterns to the same list.
  EXPECT_LE(asked.size(), 10u);
  // Not followed, not bound; and a later line of the including file wins.
  EXPECT_FALSE(SwayConfigBindsLookUp("include Ctrl.conf\n", "/bin/dic_velnor", kCtrlQ));
  // The included file binds the key, but unbindsym comes after the include and so has the last
  // word.
  EXPECT_FALSE(SwayConfigBindsLookUp("set $mod Ctrl\ninclude Ctrl.conf\nunbindsym Ctrl+q\n",
                                     "/bin/dic_velnor", kCtrlQ, included));
}

TEST(SwayConfigBindsLookUp, ReadsTheLinesWeAdviseForAnyFolder) {
  // Writer and reader are checked against each other, not against fixed text. The folders hold
  // what sway or a shell treats specially: blanks, both quotes, a backslash, "$", ";" and ",".
  for (const char* program : {"/usr/bin/dic_velnor", "/opt/my apps/dic_velnor",
                              "/tmp/it's/dic_velnor", "/tmp/a\\b \"c\"/dic_velnor",
                              "/tmp/$HOME;x,y/dic_velnor"}) {
    const std::string lines = SwayBindingLines(program, {kCtrlF12, kCtrlQ});
    EXPECT_TRUE(SwayConfigBindsLookUp(lines, program, kCtrlF12)) << lines;
    EXPECT_TRUE(SwayConfigBindsLookUp(lines, program, kCtrlQ)) << lines;
  }
}

TEST(AdvisedHotKeys, OnSwayAKeyBoundInTheLoadedConfigWorksAndOnlyTheOthersAreAdvised) {
  // The lambda below captures this by reference, so assigning to it later changes what sway
  // appears to have loaded. An empty optional means no answer, which is not the same as an empty
  // config.
  std::optional<std::string> loaded =
      "bindsym Ctrl+F12 exec '/bin/dic_velnor' --lookup-selection\n";
  const SwayConfigPlace place{"/h/.config/sway/config", "/h/.config/sway/config", "/h"};
  AdvisedHotKeys hot_keys(ShortcutMechanism::SwayBindsym, "/bin/dic_velnor",
                          {[&] { return loaded; }, [&] { return place; }, {}});
  TfisHotKey f12(hot_keys), q(hot_keys);
  // A shortcut is 0x4000 for Ctrl plus the key code: 16384 + 123 (0x7B, F12) = 16507, and 16384 +
  // 81 ('Q') = 16465.
  f12.SetKey(TShortCut{16507});
  q.SetKey(TShortCut{16465});
  f12.Loaded();
  q.Loaded();
  EXPECT_TRUE(f12.IsRegistered());
  EXPECT_FALSE(q.IsRegistered());
  // Only Ctrl+Q is listed, as F12 was found in the loaded text.
  EXPECT_EQ(hot_keys.Notice(), UnboundHotKeysNotice(ShortcutMechanism::SwayBindsym,
                                                    "/bin/dic_velnor", {kCtrlQ}, place));

  // Both lines in, and the keys registered again (as a settings change does).
  loaded = SwayBindingLines("/bin/dic_velnor", {kCtrlF12, kCtrlQ});
  // Switching off and on makes the key look at the loaded config again.
  q.SetEnabled(false);
  q.SetEnabled(true);
  EXPECT_TRUE(q.IsRegistered());
  EXPECT_EQ(hot_keys.Notice(), "");

  // sway not answering: nothing is known to be bound.
  loaded.reset();
  // F12 was registered until now; registering again without an answer must not keep the old
  // result.
  f12.SetEnabled(false);
  f12.SetEnabled(true);
  EXPECT_FALSE(f12.IsRegistered());
}

}  // namespace
}  // namespace velnor
