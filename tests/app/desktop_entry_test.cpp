/*
 * Checks how launcher entries are written and how the program's path is found in them again.
 * Expected strings pin the exact quoting and escaping, and the entry text is also parsed by a
 * separate strict reader, so that a value must survive the whole round trip. Whole entries, paths
 * with a percent sign and hand-written entry texts follow. The last test checks the reader itself,
 * since the round trips prove little if it accepts malformed input.
 */
#include "app/desktop_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/desktop_entry_reader.h"

namespace velnor::testing {
namespace {

// One argument at both stages of writing: the Exec= quoting is applied first, then the file's
// string escaping to its result.
struct QuoteCase {
  const char* argument;
  const char* quoted;   // as the Exec= quoting rules want it
  const char* in_file;  // after the string escapes of the file
};
// GoogleTest finds this by argument-dependent lookup, so a failing case is shown by its argument.
void PrintTo(const QuoteCase& c, std::ostream* out) { *out << '"' << c.argument << '"'; }

class ExecQuotingTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(ExecQuotingTest, QuotesThenEscapesAndReadsBackWhole) {
  const QuoteCase& c = GetParam();
  EXPECT_EQ(QuoteExecArgument(c.argument), c.quoted);
  EXPECT_EQ(EscapeStringValue(QuoteExecArgument(c.argument)), c.in_file);
  // Reading undoes the two stages in reverse: ReadDesktopEntry removes the string escapes, then
  // SplitExecLine the quoting. A single element in the result shows that blanks did not split the
  // argument.
  const auto keys = ReadDesktopEntry(std::string("[Desktop Entry]\nExec=") + c.in_file + "\n");
  EXPECT_EQ(SplitExecLine(keys.at("Exec")), std::vector<std::string>{c.argument});
}

// For /a"b/c, quoting puts one backslash before the inner quote and escaping doubles it. A percent
// sign is doubled by quoting and left alone by escaping; a tab passes through quoting unchanged
// and becomes \t only in the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExecQuotingTest,
    ::testing::Values(QuoteCase{"/usr/lib/velnor/dic_velnor", R"("/usr/lib/velnor/dic_velnor")",
                                R"("/usr/lib/velnor/dic_velnor")"},
                      QuoteCase{"/a b/c", R"("/a b/c")", R"("/a b/c")"},
                      QuoteCase{R"(/a"b/c)", R"("/a\"b/c")", R"("/a\\"b/c")"},
                      // Four backslashes stand for one, as the standard says.
                      QuoteCase{R"(/a\b/c)", R"("/a\\b/c")", R"("/a\\\\b/c")"},
                      QuoteCase{"/$HOME/`id`/c", R"("/\$HOME/\`id\`/c")",
                                R"("/\\$HOME/\\`id\\`/c")"},
                      QuoteCase{"/100%/%f", R"("/100%%/%%f")", R"("/100%%/%%f")"},
                      QuoteCase{"/it's;a|b&c>d", R"("/it's;a|b&c>d")", R"("/it's;a|b&c>d")"},
                      QuoteCase{"/t\tn\nr\r", "\"/t\tn\nr\r\"", R"("/t\tn\nr\r")"}));

// Blanks after the equals sign are ignored by readers, so a plain leading space would be lost;
// inner and trailing ones stay as they are.
TEST(StringValueTest, OnlyALeadingSpaceNeedsItsEscape) {
  EXPECT_EQ(EscapeStringValue(" a b "), "\\sa b ");
  EXPECT_EQ(EscapeStringValue("a\\b"), "a\\\\b");
  EXPECT_EQ(EscapeStringValue(""), "");
}

TEST(DesktopEntryTextTest, ReadsBackAsWritten) {
  // The quotes and blank in the program's path exercise the Exec= quoting, and the folder's
  // leading space exercises the \s escape.
  const LauncherEntry entry{.name = "velnor Dictionary",
                            .generic_name = "English-Persian Dictionary",
                            .description = "Look words up",
                            .keywords = "dictionary;Persian;",
                            .program = "/opt/a \"b\"/dic_velnor",
                            .folder = " /opt/a \"b\"/",
                            .icon = "example.velnor.Dictionary",
                            .window_class = "TSdicFrm"};
  const std::string text = DesktopEntryText(entry);
  // These stop the test on failure: back() needs a text that is not empty, which the first one
  // ensures.
  ASSERT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
  ASSERT_EQ(text.back(), '\n');
  const auto keys = ReadDesktopEntry(text);
  EXPECT_EQ(keys.at("Type"), "Application");
  EXPECT_EQ(keys.at("Name"), entry.name);
  EXPECT_EQ(keys.at("Comment"), entry.description);
  EXPECT_EQ(keys.at("GenericName"), entry.generic_name);
  EXPECT_EQ(keys.at("Keywords"), entry.keywords);
  EXPECT_EQ(keys.at("TryExec"), entry.program);
  EXPECT_EQ(SplitExecLine(keys.at("Exec")), std::vector<std::string>{entry.program});
  EXPECT_EQ(LauncherProgram(text), entry.program);
  EXPECT_EQ(keys.at("Path"), entry.folder);
  EXPECT_EQ(keys.at("Icon"), entry.icon);
  EXPECT_EQ(keys.at("StartupWMClass"), entry.window_class);
  EXPECT_EQ(keys.at("Terminal"), "false");
}

// A '%' in the path: GLib looks for "/100%%/dic_velnor" as a file, so env
// starts the program (its word read by env after "%%" is undone).
TEST(DesktopEntryTextTest, APercentSignInThePathIsStartedThroughEnv) {
  // Only the path with a percent sign gets env in front; quotes, a dollar sign and a blank are
  // handled by quoting alone.
  struct Case {
    const char* program;
    std::vector<std::string> exec;
  } const cases[] = {
      {"/opt/100%/a%b/dic_velnor", {"env", "/opt/100%/a%b/dic_velnor"}},
      {"/opt/it's \"$x\"/dic_velnor", {"/opt/it's \"$x\"/dic_velnor"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    const std::string text = DesktopEntryText({.name = "n",
                                               .generic_name = "",
                                               .description = "",
                                               .keywords = "",
                                               .program = c.program,
                                               .folder = "/",
                                               .icon = "i",
                                               .window_class = "w"});
    const auto keys = ReadDesktopEntry(text);
    EXPECT_EQ(SplitExecLine(keys.at("Exec")), c.exec);
    // TryExec names the program itself even when Exec starts with env, and LauncherProgram must
    // return that path, not "env".
    EXPECT_EQ(keys.at("TryExec"), c.program);
    EXPECT_EQ(LauncherProgram(text), c.program);
  }
}

TEST(LauncherProgramTest, ReadsTheProgramOfEntriesOldAndNew) {
  // TryExec wins over Exec when both are there. In the second case the file's \\" becomes \" after
  // unescaping and a plain quote after unquoting, while %% becomes %. Arguments after the first,
  // such as %U, do not matter. No program results from a missing key, another group, an unclosed
  // quote or a field code as the first argument.
  struct Case {
    const char* text;
    std::optional<std::string> program;
  } const cases[] = {
      {"[Desktop Entry]\nTryExec=/a b/dic_velnor\nExec=\"/elsewhere\"\n", "/a b/dic_velnor"},
      // Entries written before TryExec: Exec's first argument.
      {"[Desktop Entry]\nExec=\"/opt/a \\\\\"b\\\\\" 100%%/dic_velnor\"\n",
       "/opt/a \"b\" 100%/dic_velnor"},
      {"[Desktop Entry]\r\nExec = /usr/bin/dic_velnor %U\r\n", "/usr/bin/dic_velnor"},
      {"[Desktop Entry]\nExec=dic_velnor\n", "dic_velnor"},
      {"[Desktop Entry]\nTryExec=\\s/lead\nExec=x\n", " /lead"},
      {"[Desktop Entry]\nName=mine\n", std::nullopt},
      {"[Desktop Action x]\nExec=/gone\n", std::nullopt},
      {"[Desktop Entry]\nExec=\"/unclosed\n", std::nullopt},
      {"[Desktop Entry]\nExec=%f\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LauncherProgram(c.text), c.program) << c.text;
}

// The reader is strict, so that the tests above mean something.
TEST(DesktopEntryReaderTest, RejectsWhatLaunchersReject) {
  // In order: an unclosed quote, an escape not allowed in quotes, a bare dollar sign in quotes, a
  // field code, and a reserved semicolon and backslash outside quotes.
  for (const char* exec : {R"("/a)", R"("/a\b")", R"("/a$b")", "/a b%f", "/a;b", R"(/a\ b)"})
    EXPECT_THROW(SplitExecLine(exec), std::runtime_error) << exec;
  // The file holds a single backslash before the quote, which is no string escape; a written entry
  // has two there.
  EXPECT_THROW(ReadDesktopEntry("[Desktop Entry]\nExec=\"a\\\"b\"\n"), std::runtime_error);
  EXPECT_EQ(SplitExecLine(R"(prog "a b" c%%)"), (std::vector<std::string>{"prog", "a b", "c%"}));
}

}  // namespace
}  // namespace velnor::testing
