// Which route a Wayland desktop offers for the hot keys, how the keys are
// named there, and what the user is told where no route exists.
#include "platform/wayland/shortcut_advice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "input/fis_hot_key.h"
#include "platform/wayland/advised_hot_keys.h"

namespace velnor {
namespace {

constexpr HotKeyCombination kCtrlF12{MOD_CONTROL, 0x7B};
constexpr HotKeyCombination kCtrlQ{MOD_CONTROL, 'Q'};

TEST(ShortcutMechanism, FollowsTheSessionsDesktop) {
  struct Case {
    SessionKind session;
    ShortcutMechanism expected;
  } const cases[] = {
      {SessionKind::kKde, ShortcutMechanism::KdeGlobalAccel},
      {SessionKind::kGnome, ShortcutMechanism::GnomeCustomKeybindings},
      {SessionKind::kSway, ShortcutMechanism::SwayBindsym},
      // Other wlroots compositors read no sway config.
      {SessionKind::kWlroots, ShortcutMechanism::None},
      {SessionKind::kOtherWayland, ShortcutMechanism::None},
      {SessionKind::kX11, ShortcutMechanism::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseShortcutMechanism(c.session), c.expected) << SessionKindName(c.session);
}

// The environment is read once, by DetectSession: a desktop list names the
// route through it.
TEST(ShortcutMechanism, FromTheEnvironmentThroughTheSession) {
  struct Case {
    std::string_view desktops;
    std::string_view sway_socket;
    ShortcutMechanism expected;
  } const cases[] = {
      {"ubuntu:GNOME", "", ShortcutMechanism::GnomeCustomKeybindings},
      {"KDE", "", ShortcutMechanism::KdeGlobalAccel},
      {"", "/run/sway.sock", ShortcutMechanism::SwayBindsym},
      {"GNOME", "/run/sway.sock", ShortcutMechanism::SwayBindsym},  // the running compositor wins
      {"Wayfire", "", ShortcutMechanism::None},
      {"KDEX", "", ShortcutMechanism::None},  // whole names only
  };
  for (const Case& c : cases) {
    const SessionKind session =
        DetectSession([&](std::string_view name) -> std::optional<std::string> {
          if (name == "WAYLAND_DISPLAY") return "wayland-0";
          if (name == "XDG_CURRENT_DESKTOP") return std::string(c.desktops);
          if (name == "SWAYSOCK") return std::string(c.sway_socket);
          return std::nullopt;
        });
    EXPECT_EQ(ChooseShortcutMechanism(session), c.expected) << c.desktops << " " << c.sway_socket;
  }
}

TEST(ShortcutKeyNames, NameEachKeyInEachDesktopsNotation) {
  struct Case {
    HotKeyCombination key;
    std::string_view display;
    std::string_view sway;
    std::string_view gnome;
    int qt;
  } const cases[] = {
      {kCtrlF12, "Ctrl+F12", "Ctrl+F12", "<Control>F12", 0x04000000 | 0x0100003B},
      {kCtrlQ, "Ctrl+Q", "Ctrl+q", "<Control>q",
       0x04000000 | 0x51},  // 67108945, as kglobalaccel stores it
      {{MOD_CONTROL | MOD_ALT | MOD_SHIFT, 'A'},
       "Ctrl+Alt+Shift+A",
       "Ctrl+Mod1+Shift+a",
       "<Control><Alt><Shift>a",
       0x0E000000 | 0x41},
      {{0, '7'}, "7", "7", "7", 0x37},
      {{0, 0x70}, "F1", "F1", "F1", 0x01000030},
      {{MOD_SHIFT, 0x87}, "Shift+F24", "Shift+F24", "<Shift>F24", 0x02000000 | 0x01000047},
      {{MOD_CONTROL, 0x88}, "Ctrl+key 136", "", "", 0},  // past F24
      {{MOD_CONTROL, 0x2D}, "Ctrl+key 45", "", "", 0},   // Insert: not named here
      {{MOD_CONTROL, 0}, "Ctrl+key 0", "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    EXPECT_EQ(HotKeyDisplayName(c.key), c.display);
    EXPECT_EQ(SwayKeyName(c.key), c.sway);
    EXPECT_EQ(GnomeAccelerator(c.key), c.gnome);
    EXPECT_EQ(QtKeyCode(c.key), c.qt);
  }
}

TEST(LookupSelectionCommand, QuotesThePathAsOneShellWord) {
  struct Case {
    std::string_view program;
    std::string_view command;
  } const cases[] = {
      {"/usr/bin/dic_velnor", "'/usr/bin/dic_velnor' --lookup-selection"},
      {"/opt/my apps/dic_velnor", "'/opt/my apps/dic_velnor' --lookup-selection"},
      {"/home/o'neil/dic_velnor", "'/home/o'\\''neil/dic_velnor' --lookup-selection"},
      {"/tmp/$(reboot)/`x`/dic_velnor", "'/tmp/$(reboot)/`x`/dic_velnor' --lookup-selection"},
      {"/tmp/a\nb/dic_velnor",
       "'dic_velnor' --lookup-selection"},  // no line break in a config line
      {"", "'dic_velnor' --lookup-selection"},
  };
  for (const Case& c : cases) EXPECT_EQ(LookupSelectionCommand(c.program), c.command);
}

// sway undoes C escapes and puts its $variables in on loading the line, and
// hands the rest to sh -c on the key press (tests/e2e/sway_binding_lines_test.sh
// presses them in a real sway).
TEST(SwayBindingLines, QuoteThePathForSwayAndThenTheShell) {
  struct Case {
    std::string_view program;
    std::string_view exec;  // what follows "exec "
  } const cases[] = {
      {"/opt/my apps;a,b \"c\"/dic_velnor", "'/opt/my apps;a,b \"c\"/dic_velnor'"},
      {"/home/o'neil/dic_velnor", "\"/home/o'neil/dic_velnor\""},
      {"/a \"b\" 'c'/dic_velnor", "\"/a \\\\\\\"b\\\\\\\" 'c'/dic_velnor\""},
      {"/a\\n\\'/dic_velnor", "\"/a\\\\\\\\n\\\\\\\\'/dic_velnor\""},
      {"/$mod/a\\$b/`x`/dic_velnor", "\"/\"'$'\"mod/a\\\\\\\\\"'$'\"b/\\`x\\`/dic_velnor\""},
      {"/tmp/a\nb/dic_velnor", "'dic_velnor'"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SwayBindingLines(c.program, {kCtrlQ}),
              "bindsym Ctrl+q exec " + std::string(c.exec) + " --lookup-selection\n")
        << c.program;
}

TEST(UnboundHotKeysNotice, SaysTheKeysAreNotBoundAndHowToBindThem) {
  const std::string sway = UnboundHotKeysNotice(ShortcutMechanism::SwayBindsym,
                                                "/usr/bin/dic_velnor", {kCtrlF12, kCtrlQ});
  EXPECT_EQ(sway,
            "Ctrl+F12 and Ctrl+Q are not bound: sway binds keys only from its config. Add these "
            "lines to ~/.config/sway/config, then run 'swaymsg reload':\n"
            "bindsym Ctrl+F12 exec '/usr/bin/dic_velnor' --lookup-selection\n"
            "bindsym Ctrl+q exec '/usr/bin/dic_velnor' --lookup-selection\n");

  const std::string other =
      UnboundHotKeysNotice(ShortcutMechanism::None, "/usr/bin/dic_velnor", {kCtrlQ});
  EXPECT_EQ(other,
            "Ctrl+Q is not bound: this desktop gives programs no way to claim keys. Bind them in "
            "its keyboard settings to run:\n'/usr/bin/dic_velnor' --lookup-selection\n");
}

TEST(AdvisedHotKeys, ClaimNothingAndNameEachKeyOnceThoughARefusedKeyIsAskedForAgain) {
  AdvisedHotKeys hot_keys(ShortcutMechanism::SwayBindsym, "/bin/dic_velnor");
  TfisHotKey f12(hot_keys), q(hot_keys);
  for (auto [component, key] :
       {std::pair{&f12, TShortCut{16507}}, std::pair{&q, TShortCut{16465}}}) {
    component->SetKey(key);
    component->Loaded();
    EXPECT_FALSE(component->IsRegistered());
  }
  q.SetEnabled(true);  // a retry
  EXPECT_EQ(hot_keys.Notice(), UnboundHotKeysNotice(ShortcutMechanism::SwayBindsym,
                                                    "/bin/dic_velnor", {kCtrlF12, kCtrlQ}));

  // Turned off, as the window does it: a key of its own no longer advised.
  q.SetKey(0);
  hot_keys.ForgetHotKey(&q);
  EXPECT_EQ(hot_keys.Notice(), UnboundHotKeysNotice(ShortcutMechanism::SwayBindsym,
                                                    "/bin/dic_velnor", {kCtrlF12}));
  EXPECT_EQ(hot_keys.Notice().find("Ctrl+q"), std::string::npos);
  f12.SetKey(0);
  hot_keys.ForgetHotKey(&f12);
  EXPECT_EQ(hot_keys.Notice(), "");
}

TEST(HotKeyBindingHelp, GivesTheBindsymLinesAndTheCommandForEveryDesktop) {
  const std::string help = HotKeyBindingHelp("/usr/bin/dic_velnor");
  for (std::string_view line :
       {"    bindsym Ctrl+F12 exec '/usr/bin/dic_velnor' --lookup-selection\n",
        "    bindsym Ctrl+q exec '/usr/bin/dic_velnor' --lookup-selection\n", "KDE Plasma", "GNOME",
        "\n    '/usr/bin/dic_velnor' --lookup-selection\n",
        "\n    mkdir -p ~/.config/sway && cp /etc/sway/config ~/.config/sway/config\n"})
    EXPECT_NE(help.find(line), std::string::npos) << line;
  EXPECT_EQ(help.back(), '\n');
}

TEST(HotKeyBindingHelp, NamesTheKeysOfTheSettings) {
  const std::string help =
      HotKeyBindingHelp("/usr/bin/dic_velnor", {{MOD_CONTROL | MOD_ALT, 'D'}});
  EXPECT_NE(help.find("Hot keys Ctrl+Alt+D on Wayland"), std::string::npos) << help;
  EXPECT_NE(help.find("bindsym Ctrl+Mod1+d exec"), std::string::npos) << help;
  EXPECT_EQ(help.find("Ctrl+q"), std::string::npos) << help;
  EXPECT_EQ(help.find("bind both"), std::string::npos) << help;
  EXPECT_EQ(HotKeyBindingHelp("/usr/bin/dic_velnor", {}).find("bindsym"), std::string::npos);
}

}  // namespace
}  // namespace velnor
