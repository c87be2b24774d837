/*
 * Checks when a TfisHotKey claims its key combination and when it gives it back. A fake desktop
 * stands in for the system and logs each register and unregister call as text, so tests compare
 * whole call sequences along with what the component reports. Setting a key or enabling claims the
 * combination, a changed key, disabling or destruction releases it, and Loaded tries again if
 * nothing is held. The desktop must be declared before the component, because the component's
 * destructor may still call it.
 */
#include "input/fis_hot_key.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace velnor {
namespace {

// A desktop where each combination has at most one holder, and some are held
// by other programs.
class FakeRegistration : public HotKeyRegistration {
 public:
  // Pairs of modifiers and virtual key. A test clears the set to let the other programs go.
  std::set<std::pair<unsigned, std::uint8_t>> held_elsewhere;
  std::vector<std::string> calls;

  bool RegisterHotKey(const void* owner, unsigned modifiers, std::uint8_t virtual_key,
                      std::function<void()> on_press) override {
    // Holdings are stored by owner, so a second claim would overwrite the first and hide a missing
    // release. It is therefore reported as a failure.
    if (held_.count(owner)) ADD_FAILURE() << "a second registration for one owner";
    bool free = !held_elsewhere.count({modifiers, virtual_key});
    for (const auto& [other, holding] : held_) {
      if (holding.modifiers == modifiers && holding.virtual_key == virtual_key) free = false;
    }
    char text[64];
    // Modifiers are decimal and the key is two hex digits, as in "register 2 0x7B ok". The tests
    // compare these texts exactly, so a changed format breaks them.
    std::snprintf(text, sizeof text, "register %u 0x%02X %s", modifiers, virtual_key,
                  free ? "ok" : "refused");
    calls.push_back(text);
    if (free) held_[owner] = {modifiers, virtual_key, std::move(on_press)};
    return free;
  }

  void UnregisterHotKey(const void* owner) override {
    // A needless release gets its own text, so it shows up in the compared calls instead of
    // passing unnoticed.
    calls.push_back(held_.count(owner) ? "unregister" : "unregister nothing");
    held_.erase(owner);
  }

  // The user presses a combination: its holder's callback runs.
  void Press(unsigned modifiers, std::uint8_t virtual_key) {
    for (const auto& [owner, holding] : held_) {
      if (holding.modifiers == modifiers && holding.virtual_key == virtual_key) {
        holding.on_press();
        // Leaves the loop straight after the callback, since the callback may register or
        // unregister and so change the map being walked.
        return;
      }
    }
  }

  // Gives the owner's address, which tests compare with that of the component, or nullopt when no
  // owner in the fake has the combination.
  std::optional<const void*> Holder(unsigned modifiers, std::uint8_t virtual_key) const {
    for (const auto& [owner, holding] : held_) {
      if (holding.modifiers == modifiers && holding.virtual_key == virtual_key) return owner;
    }
    return std::nullopt;
  }

 private:
  struct Holding {
    unsigned modifiers;
    std::uint8_t virtual_key;
    std::function<void()> on_press;
  };
  std::map<const void*, Holding> held_;
};

using Calls = std::vector<std::string>;
// 16507 is 0x407B: the Ctrl flag 0x4000 plus 0x7B, the virtual key of F12. Likewise 16465 is
// 0x4051, Ctrl plus "Q".
constexpr TShortCut kCtrlF12 = 16507;
constexpr TShortCut kCtrlQ = 16465;

TEST(FisHotKeyTest, SettingAKeyWhileEnabledRegistersItsCombinationForTheComponent) {
  struct Case {
    TShortCut key;
    const char* registration;
    unsigned modifiers;
    std::uint8_t virtual_key;
  };
  // 0xE041 has the Alt, Ctrl and Shift flags 0x8000, 0x4000 and 0x2000, which become 1 + 2 + 4 =
  // 7. In 0x4151 the bit 0x0100 is neither a flag nor part of the key byte, so the registration is
  // that of Ctrl+Q, though Key() still returns the full value.
  const Case cases[] = {
      {kCtrlF12, "register 2 0x7B ok", MOD_CONTROL, 0x7B},
      {kCtrlQ, "register 2 0x51 ok", MOD_CONTROL, 0x51},
      {0xE041, "register 7 0x41 ok", 7, 0x41},
      {0x4151, "register 2 0x51 ok", MOD_CONTROL, 0x51},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.registration);
    FakeRegistration desktop;
    TfisHotKey hot_key(desktop);
    EXPECT_TRUE(hot_key.Enabled());
    EXPECT_FALSE(hot_key.IsRegistered());
    hot_key.SetKey(c.key);
    hot_key.Loaded();  // registered already: no second attempt
    EXPECT_EQ(desktop.calls, Calls{c.registration});
    EXPECT_TRUE(hot_key.IsRegistered());
    EXPECT_EQ(hot_key.Key(), c.key);
    EXPECT_EQ(desktop.Holder(c.modifiers, c.virtual_key), &hot_key);
  }
}

// A key of 0 does not stop Loaded from registering: it asks for modifiers 0 and key 0, and
// IsRegistered follows the answer.
TEST(FisHotKeyTest, WithNoKeyLoadedRegistersVirtualKeyZeroAndKeepsTheAnswer) {
  for (bool taken : {false, true}) {
    SCOPED_TRACE(taken ? "refused" : "accepted");
    FakeRegistration desktop;
    if (taken) desktop.held_elsewhere.insert({0, 0});
    TfisHotKey hot_key(desktop);
    hot_key.Loaded();
    EXPECT_EQ(desktop.calls, Calls{taken ? "register 0 0x00 refused" : "register 0 0x00 ok"});
    EXPECT_EQ(hot_key.IsRegistered(), !taken);
  }
}

// The second call must return before the release step, or the log would show an unregister and a
// new claim.
TEST(FisHotKeyTest, SettingTheSameKeyAgainDoesNothing) {
  FakeRegistration desktop;
  TfisHotKey hot_key(desktop);
  hot_key.SetKey(kCtrlQ);
  hot_key.SetKey(kCtrlQ);
  EXPECT_EQ(desktop.calls, Calls{"register 2 0x51 ok"});
}

// The release has to come before the new claim, as the fake allows one registration per owner.
TEST(FisHotKeyTest, ChangingTheKeyReleasesTheOldCombinationAndClaimsTheNewOne) {
  FakeRegistration desktop;
  TfisHotKey hot_key(desktop);
  hot_key.SetKey(kCtrlF12);
  hot_key.SetKey(kCtrlQ);
  EXPECT_EQ(desktop.calls, (Calls{"register 2 0x7B ok", "unregister", "register 2 0x51 ok"}));
  EXPECT_EQ(desktop.Holder(MOD_CONTROL, 0x7B), std::nullopt);
  EXPECT_EQ(desktop.Holder(MOD_CONTROL, 0x51), &hot_key);
}

// While disabled, neither SetKey nor Loaded makes an attempt, but the key is remembered for
// SetEnabled(true) to claim.
TEST(FisHotKeyTest, AKeySetWhileDisabledIsClaimedOnlyWhenEnabled) {
  FakeRegistration desktop;
  TfisHotKey hot_key(desktop);
  hot_key.SetEnabled(false);
  hot_key.SetKey(kCtrlQ);
  hot_key.Loaded();
  EXPECT_EQ(desktop.calls, Calls{});
  EXPECT_EQ(hot_key.Key(), kCtrlQ);
  hot_key.SetEnabled(true);
  EXPECT_EQ(desktop.calls, Calls{"register 2 0x51 ok"});
  EXPECT_TRUE(hot_key.IsRegistered());
}

TEST(FisHotKeyTest, EnablingAndDisablingClaimAndReleaseOnlyWhenNeeded) {
  FakeRegistration desktop;
  TfisHotKey hot_key(desktop);
  hot_key.SetKey(kCtrlF12);
  hot_key.SetEnabled(true);   // in force already
  hot_key.SetEnabled(false);  // released
  hot_key.SetEnabled(false);  // nothing to release
  EXPECT_FALSE(hot_key.Enabled());
  EXPECT_FALSE(hot_key.IsRegistered());
  // Disabling kept the key, so enabling claims it again without another SetKey.
  hot_key.SetEnabled(true);
  EXPECT_EQ(desktop.calls, (Calls{"register 2 0x7B ok", "unregister", "register 2 0x7B ok"}));
}

// Enabling a component that is already enabled is not a no-op when its claim was refused. The log
// shows three attempts, from SetKey and two retries, and no unregister between them because
// nothing was held.
TEST(FisHotKeyTest, ARefusedCombinationIsTriedAgainOnLoadedAndOnEnabling) {
  using Retry = void (*)(TfisHotKey&);
  const std::pair<const char*, Retry> retries[] = {
      {"Loaded", [](TfisHotKey& h) { h.Loaded(); }},
      {"SetEnabled(true)", [](TfisHotKey& h) { h.SetEnabled(true); }},
  };
  for (const auto& [name, retry] : retries) {
    SCOPED_TRACE(name);
    FakeRegistration desktop;
    desktop.held_elsewhere.insert({MOD_CONTROL, 0x51});
    TfisHotKey hot_key(desktop);
    hot_key.SetKey(kCtrlQ);
    EXPECT_FALSE(hot_key.IsRegistered());
    retry(hot_key);
    EXPECT_FALSE(hot_key.IsRegistered());
    desktop.held_elsewhere.clear();  // the other program lets go
    retry(hot_key);
    EXPECT_TRUE(hot_key.IsRegistered());
    EXPECT_EQ(desktop.calls, (Calls{"register 2 0x51 refused", "register 2 0x51 refused",
                                    "register 2 0x51 ok"}));
  }
}

// The inner block ends the component's life while the desktop lives on, so a second component can
// claim the same combination.
TEST(FisHotKeyTest, DestructionGivesTheCombinationBack) {
  FakeRegistration desktop;
  {
    TfisHotKey hot_key(desktop);
    hot_key.SetKey(kCtrlQ);
  }
  EXPECT_EQ(desktop.calls, (Calls{"register 2 0x51 ok", "unregister"}));
  TfisHotKey next(desktop);
  next.SetKey(kCtrlQ);
  EXPECT_TRUE(next.IsRegistered());
}

// The destructor may release only what is held, otherwise "unregister nothing" would follow the
// refusal in the log.
TEST(FisHotKeyTest, DestroyingARefusedComponentReleasesNothing) {
  FakeRegistration desktop;
  desktop.held_elsewhere.insert({MOD_CONTROL, 0x51});
  {
    TfisHotKey hot_key(desktop);
    hot_key.SetKey(kCtrlQ);
  }
  EXPECT_EQ(desktop.calls, Calls{"register 2 0x51 refused"});
}

TEST(FisHotKeyTest, EachInstanceReceivesOnlyItsOwnPressesWithItselfAsSender) {
  FakeRegistration desktop;
  TfisHotKey first(desktop);
  TfisHotKey second(desktop);
  std::vector<const TfisHotKey*> senders;
  const auto handler = [&](TfisHotKey& sender) { senders.push_back(&sender); };
  first.OnHotKey = handler;
  second.OnHotKey = handler;
  first.SetKey(kCtrlF12);
  second.SetKey(kCtrlQ);

  desktop.Press(MOD_CONTROL, 0x51);
  desktop.Press(MOD_CONTROL, 0x7B);
  desktop.Press(MOD_CONTROL, 0x51);
  // Alt+Q shares its key with the second component but not its modifiers, and both have to match.
  desktop.Press(MOD_ALT, 0x51);  // nobody's
  EXPECT_EQ(senders, (std::vector<const TfisHotKey*>{&second, &first, &second}));
}

// Calling an empty std::function throws, so a press must check for a handler first. Of the three
// presses only the middle one has both a handler and a registration.
TEST(FisHotKeyTest, APressWithNoHandlerDoesNothingAndAReleasedKeyNoLongerFires) {
  FakeRegistration desktop;
  TfisHotKey hot_key(desktop);
  hot_key.SetKey(kCtrlQ);
  desktop.Press(MOD_CONTROL, 0x51);  // no handler: nothing happens

  int presses = 0;
  hot_key.OnHotKey = [&](TfisHotKey&) { ++presses; };
  desktop.Press(MOD_CONTROL, 0x51);
  hot_key.SetEnabled(false);
  desktop.Press(MOD_CONTROL, 0x51);
  EXPECT_EQ(presses, 1);
}

// Assigning OnHotKey destroys the function stored there. The component must therefore run
// something other than the member itself, or the first handler would use its captured reference
// after its closure is gone.
TEST(FisHotKeyTest, AHandlerMayReplaceItselfWhileRunning) {
  FakeRegistration desktop;
  TfisHotKey hot_key(desktop);
  hot_key.SetKey(kCtrlQ);
  std::vector<std::string> runs;
  hot_key.OnHotKey = [&runs](TfisHotKey& sender) {
    sender.OnHotKey = [&runs](TfisHotKey&) { runs.push_back("second"); };
    runs.push_back("first, still alive");
  };
  desktop.Press(MOD_CONTROL, 0x51);
  desktop.Press(MOD_CONTROL, 0x51);
  EXPECT_EQ(runs, (std::vector<std::string>{"first, still alive", "second"}));
}

}  // namespace
}  // namespace velnor
