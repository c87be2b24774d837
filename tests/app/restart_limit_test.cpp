/*
 * Tests how restarts are counted, limited and passed on to the next copy of the program. A
 * RestartRecord, a number and a list of times, travels as text in an environment variable.
 * DecideRestart picks the times that still count and allows or refuses another start; the message
 * and the new copy's environment are checked separately.
 */
#include "app/restart_limit.h"

#include <gtest/gtest.h>

namespace velnor {
namespace {

TEST(RestartLimit, RecordSurvivesTheEnvironment) {
  const RestartRecord record{4242, {1000, 61'000}};
  EXPECT_EQ(FormatRestartRecord(record), "4242 1000 61000");
  EXPECT_EQ(ParseRestartRecord(FormatRestartRecord(record)), record);
  EXPECT_EQ(ParseRestartRecord("17"), (RestartRecord{17, {}}));
}

// One bad field voids the whole record: a first number of zero or below, a doubled or trailing
// space, a comma, or a number too large for 64 bits.
TEST(RestartLimit, AValueNotOursIsIgnored) {
  for (const char* text :
       {"", " ", "0 5", "-3 5", "12 x", "12  5", "12 5 ", "abc", "12,5", "99999999999999999999"})
    EXPECT_FALSE(ParseRestartRecord(text).has_value()) << '"' << text << '"';
}

struct DecisionCase {
  const char* what;
  std::vector<std::int64_t> earlier;
  std::int64_t now;
  bool restart;
  // Includes the restart being decided when it is allowed: two earlier ones give 3. A refusal
  // counts only the earlier ones, also 3.
  int recent;
  std::vector<std::int64_t> handed_on;
};

TEST(RestartLimit, AtMostThreeRestartsInAMinute) {
  // At 500'000, a time of 440'000 is exactly 60'000 old and drops out, while 440'001 still counts.
  // A time later than now, such as 900'000, is dropped too.
  const DecisionCase cases[] = {
      {"the first loss", {}, 500'000, true, 1, {500'000}},
      {"the third", {450'000, 470'000}, 500'000, true, 3, {450'000, 470'000, 500'000}},
      {"a fourth within the minute", {450'000, 470'000, 490'000}, 500'000, false, 3, {}},
      {"the oldest a minute ago",
       {440'000, 470'000, 490'000},
       500'000,
       true,
       3,
       {470'000, 490'000, 500'000}},
      {"just within the minute", {440'001, 470'000, 490'000}, 500'000, false, 3, {}},
      {"only old ones", {1'000, 2'000, 3'000, 4'000}, 500'000, true, 1, {500'000}},
      {"a time from another clock", {900'000, 470'000}, 500'000, true, 2, {470'000, 500'000}},
  };
  for (const DecisionCase& c : cases) {
    const RestartDecision decision = DecideRestart(c.earlier, c.now, 77);
    EXPECT_EQ(decision.restart, c.restart) << c.what;
    EXPECT_EQ(decision.recent, c.recent) << c.what;
    // On a refusal handed_on is not compared; the empty list in those rows is only a filler.
    if (c.restart) {
      EXPECT_EQ(decision.handed_on, (RestartRecord{77, c.handed_on})) << c.what;
    }
  }
}

TEST(RestartLimit, MessagesSayWhatHappens) {
  const std::string again =
      RestartMessage(DecideRestart({1000}, 2000, 5), "the Wayland connection broke");
  EXPECT_EQ(again, "the Wayland connection broke; starting again (restart 2 of at most 3 in 60 s)");
  const std::string down =
      RestartMessage(DecideRestart({1000, 1500, 1800}, 2000, 5), "the Wayland connection broke");
  EXPECT_NE(down.find("not starting again"), std::string::npos) << down;
  EXPECT_NE(down.find("3 times in the last 60 s"), std::string::npos) << down;
}

TEST(RestartLimit, NewCopyGetsTheStartEnvironmentAndTheRecord) {
  // The two names that merely begin like a removed one must stay, so a name has to match right up
  // to its "=".
  const std::vector<std::string> start = {"HOME=/home/u",
                                          "XDG_ACTIVATION_TOKEN=abc",
                                          "DESKTOP_STARTUP_ID=x_TIME1",
                                          "VELNOR_RESTARTED=9 10",
                                          "VELNOR_RESTARTED_NOT=kept",
                                          "WAYLAND_DISPLAY=wayland-1",
                                          "XDG_ACTIVATION_TOKENS=kept"};
  EXPECT_EQ(RestartEnvironment(start, {321, {4, 5}}),
            (std::vector<std::string>{"HOME=/home/u", "VELNOR_RESTARTED_NOT=kept",
                                      "WAYLAND_DISPLAY=wayland-1", "XDG_ACTIVATION_TOKENS=kept",
                                      "VELNOR_RESTARTED=321 4 5"}));
}

}  // namespace
}  // namespace velnor
