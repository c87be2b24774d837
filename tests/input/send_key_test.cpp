/*
 * Checks that a script set on TSendKey is played on the keystroke player in the right order.
 * Running it activates the titled window if there is a title, then plays each element's keys
 * followed by a pause of Delay milliseconds. The remaining tests change the settings during a
 * pause or make a call throw, to see what the run still does.
 */
#include "input/send_key.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "recording_player.h"

namespace velnor {
namespace {

using Calls = std::vector<std::string>;

TEST(SendKeyTest, StartsEmptyWithNoDelay) {
  RecordingPlayer player;
  TSendKey send_key(player);
  EXPECT_EQ(send_key.Keys, "");
  EXPECT_EQ(send_key.TitleText, "");
  EXPECT_EQ(send_key.Delay, 0);
  send_key.execute();
  EXPECT_EQ(player.calls, Calls{});
}

TEST(SendKeyTest, PlaysTheScriptWithTheDelayAfterEveryElement) {
  struct Case {
    std::string keys;
    std::string title;
    int delay;
    Calls calls;
  };
  // A delay of 0 still makes a wait call, while -1 makes none. An empty title activates no window,
  // but a title without keys does.
  const Case cases[] = {
      {"{^c}", "", 0, {"Ctrl down", "tap 'c'", "Ctrl up", "wait 0"}},
      {"{^[Insert]}", "", 200, {"Ctrl down", "tap [0x2D]", "Ctrl up", "wait 200"}},
      {"ab", "", 50, {"tap 'a'", "wait 50", "tap 'b'", "wait 50"}},
      {"ab", "", -1, {"tap 'a'", "tap 'b'"}},  // no wait call at all
      {"x", "note", 0, {"activate 'note'", "tap 'x'", "wait 0"}},
      {"", "note", 0, {"activate 'note'"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    RecordingPlayer player;
    TSendKey send_key(player);
    send_key.Keys = c.keys;
    send_key.TitleText = c.title;
    send_key.Delay = c.delay;
    send_key.execute();
    EXPECT_EQ(player.calls, c.calls);
    EXPECT_EQ(send_key.Keys, c.keys);  // playing leaves the script as it was
  }
}

TEST(SendKeyTest, ReadsTheDelayAnewBeforeEachWait) {
  RecordingPlayer player;
  TSendKey send_key(player);
  send_key.Keys = "abc";
  send_key.Delay = 10;
  // The first pause has already been given its 10 ms when this runs, so the change shows only
  // after 'b' and 'c'.
  player.during_next_wait = [&] { send_key.Delay = -1; };
  send_key.execute();
  EXPECT_EQ(player.calls, (Calls{"tap 'a'", "wait 10", "tap 'b'", "tap 'c'"}));
}

TEST(SendKeyTest, ANestedRunDuringAWaitLeavesTheOuterScriptAlone) {
  RecordingPlayer player;
  TSendKey send_key(player);
  send_key.Keys = "ab";
  send_key.TitleText = "first";
  // The nested run overwrites Keys and TitleText on the same object. The outer run still types 'b'
  // afterwards, so it cannot be reading its script from Keys as it goes.
  player.during_next_wait = [&] {
    send_key.Keys = "{^x}";
    send_key.TitleText = "";
    send_key.execute();
  };
  send_key.execute();
  EXPECT_EQ(player.calls, (Calls{"activate 'first'", "tap 'a'", "wait 0", "Ctrl down", "tap 'x'",
                                 "Ctrl up", "wait 0", "tap 'b'", "wait 0"}));
}

TEST(SendKeyTest, AFailingKeyReleasesTheModifiersStillHeld) {
  struct Case {
    std::string keys;
    int throw_at_call;
    Calls calls;
  };
  // Call indexes start at 0. In "{^C}" the calls are Shift down 0, Ctrl down 1, tap 2, Shift up 3
  // and Ctrl up 4. In "a{^c}" the failure hits the pause after 'a', when no modifier is held, so
  // nothing is released and the group is not played.
  const Case cases[] = {
      {"{^c}", 1, {"Ctrl down", "tap 'c'", "Ctrl up"}},
      {"{^C}", 2, {"Shift down", "Ctrl down", "tap 'C'", "Shift up", "Ctrl up"}},
      // Shift is released already when Ctrl's release fails: Ctrl is tried again.
      {"{^C}", 4, {"Shift down", "Ctrl down", "tap 'C'", "Shift up", "Ctrl up", "Ctrl up"}},
      {"a{^c}", 1, {"tap 'a'", "wait 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys + " failing at call " + std::to_string(c.throw_at_call));
    // A new player for each case makes its call count, and so throw_at_call, start from 0 again.
    RecordingPlayer player;
    player.throw_at_call = c.throw_at_call;
    TSendKey send_key(player);
    send_key.Keys = c.keys;
    EXPECT_THROW(send_key.execute(), std::runtime_error);
    EXPECT_EQ(player.calls, c.calls);
  }
}

}  // namespace
}  // namespace velnor
