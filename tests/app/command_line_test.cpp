// The command line and the request it hands to the running instance.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velnor {
namespace {

using Outcome = CommandLine::Outcome;

TEST(CommandLineTest, ReadsRequestsQuestionsAndMistakes) {
  struct Case {
    std::vector<std::string> arguments;
    Outcome outcome;
    RequestAction action;
    std::string word;
  } const cases[] = {
      {{}, Outcome::kRun, RequestAction::kComeForward, ""},
      {{"house"}, Outcome::kRun, RequestAction::kLookUpWord, "house"},
      {{"ice", "cream"}, Outcome::kRun, RequestAction::kLookUpWord, "ice cream"},
      {{"--lookup-selection"}, Outcome::kRun, RequestAction::kLookUpSelection, ""},
      {{"--", "-ish"}, Outcome::kRun, RequestAction::kLookUpWord, "-ish"},
      {{"--", "--help"}, Outcome::kRun, RequestAction::kLookUpWord, "--help"},
      {{"-"}, Outcome::kRun, RequestAction::kLookUpWord, "-"},
      {{"--help"}, Outcome::kHelp, RequestAction::kComeForward, ""},
      {{"-h"}, Outcome::kHelp, RequestAction::kComeForward, ""},
      {{"house", "--help"}, Outcome::kHelp, RequestAction::kComeForward, ""},
      {{"--version"}, Outcome::kVersion, RequestAction::kComeForward, ""},
      {{"--version", "--help"}, Outcome::kHelp, RequestAction::kComeForward, ""},
      {{"--bogus"}, Outcome::kError, RequestAction::kComeForward, ""},
      {{"--help", "--bogus"}, Outcome::kError, RequestAction::kComeForward, ""},
      {{"-lookup-selection"}, Outcome::kError, RequestAction::kComeForward, ""},
      {{"--lookup-selection", "house"}, Outcome::kError, RequestAction::kComeForward, ""},
      {{""}, Outcome::kError, RequestAction::kComeForward, ""},
      {{" \t"}, Outcome::kError, RequestAction::kComeForward, ""},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.arguments) shown += "[" + a + "] ";
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(static_cast<int>(line.outcome), static_cast<int>(c.outcome)) << shown;
    EXPECT_EQ(line.outcome == Outcome::kError, !line.error.empty()) << shown;
    if (line.outcome != Outcome::kRun) continue;
    EXPECT_EQ(static_cast<int>(line.request.action), static_cast<int>(c.action)) << shown;
    EXPECT_EQ(line.request.word, c.word) << shown;
  }
}

TEST(CommandLineTest, TheErrorNamesTheUnknownOption) {
  EXPECT_NE(ParseCommandLine({"--lookup", "x"}).error.find("'--lookup'"), std::string::npos);
}

TEST(CommandLineTest, TheHelpNamesEveryOptionAndSetting) {
  const std::string help = HelpText();
  for (const char* name : {"--lookup-selection", "--help", "--version", "WORD", "QT_QPA_PLATFORM",
                           "VELNOR_TIMING", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR",
                           "velnor-dictionary/velnor-dictionary.conf", "LookUp1=", "LookUp2=",
                           "Folder="})
    EXPECT_NE(help.find(name), std::string::npos) << name;
}

TEST(CommandLineTest, TheWindowsHelpNamesItsSettingsFileAndNoLinuxSetting) {
  const std::string help = WindowsHelpText();
  for (const char* name : {"--lookup-selection", "--help", "--version", "WORD",
                           "%APPDATA%\\velnor-dictionary\\velnor-dictionary.conf", "LookUp1=",
                           "LookUp2=", "Folder=", "Exit status"})
    EXPECT_NE(help.find(name), std::string::npos) << name;
  for (const char* name : {"XDG_", "QT_QPA_PLATFORM", "Wayland", "~/"})
    EXPECT_EQ(help.find(name), std::string::npos) << name;
}

TEST(InstanceRequestTest, SurvivesTheTripWhole) {
  const InstanceRequest requests[] = {
      {},
      {RequestAction::kLookUpSelection, "", "token-1", ""},
      {RequestAction::kLookUpWord, "ice cream", "", "id_TIME123"},
      {RequestAction::kLookUpWord, "\xd8\xae\xd8\xa7\xd9\x86\xd9\x87", "t", "s"},
  };
  for (const InstanceRequest& request : requests) {
    const auto decoded = DecodeRequest(EncodeRequest(request));
    ASSERT_TRUE(decoded) << request.word;
    EXPECT_EQ(*decoded, request) << request.word;
  }
}

TEST(InstanceRequestTest, RefusesWhatNoStartSends) {
  using namespace std::string_literals;
  const std::string good = EncodeRequest({RequestAction::kLookUpWord, "house", "t", "s"});
  const std::string refused[] = {
      "",
      "velnor-request-1",
      "velnor-request-2\0look-up\0house\0t\0s"s,
      "velnor-request-1\0look-up\0house\0t"s,        // a field short
      "velnor-request-1\0look-up\0house\0t\0s\0x"s,  // a field too many
      "velnor-request-1\0quit\0\0\0"s,               // no such action
      "velnor-request-1\0look-up\0\0\0"s,            // a look-up of nothing
      "velnor-request-1\0come-forward\0house\0\0"s,  // a word where none belongs
      good + std::string(kMaxRequestBytes, 'x'),
  };
  ASSERT_TRUE(DecodeRequest(good));
  for (const std::string& bytes : refused) EXPECT_FALSE(DecodeRequest(bytes)) << bytes.size();
}

}  // namespace
}  // namespace velnor
