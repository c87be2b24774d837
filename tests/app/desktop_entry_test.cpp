#include "app/desktop_entry.h"

#include <gtest/gtest.h>

#include <ostream>

#include "app/desktop_entry_reader.h"

namespace velnor::testing {
namespace {

struct QuoteCase {
  const char* argument;
  const char* quoted;   // as the Exec= quoting rules want it
  const char* in_file;  // after the string escapes of the file
};
void PrintTo(const QuoteCase& c, std::ostream* out) { *out << '"' << c.argument << '"'; }

class ExecQuotingTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(ExecQuotingTest, QuotesThenEscapesAndReadsBackWhole) {
  const QuoteCase& c = GetParam();
  EXPECT_EQ(QuoteExecArgument(c.argument), c.quoted);
  EXPECT_EQ(EscapeStringValue(QuoteExecArgument(c.argument)), c.in_file);
  const auto keys = ReadDesktopEntry(std::string("[Desktop Entry]\nExec=") + c.in_file + "\n");
  EXPECT_EQ(SplitExecLine(keys.at("Exec")), std::vector<std::string>{c.argument});
}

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

TEST(StringValueTest, OnlyALeadingSpaceNeedsItsEscape) {
  EXPECT_EQ(EscapeStringValue(" a b "), "\\sa b ");
  EXPECT_EQ(EscapeStringValue("a\\b"), "a\\\\b");
  EXPECT_EQ(EscapeStringValue(""), "");
}

TEST(DesktopEntryTextTest, ReadsBackAsWritten) {
  const LauncherEntry entry{.name = "velnor Dictionary",
                            .description = "velnor Dictionary",
                            .program = "/opt/a \"b\"/dic_velnor",
                            .folder = " /opt/a \"b\"/",
                            .icon = "example.velnor.Dictionary",
                            .window_class = "TSdicFrm"};
  const std::string text = DesktopEntryText(entry);
  ASSERT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
  ASSERT_EQ(text.back(), '\n');
  const auto keys = ReadDesktopEntry(text);
  EXPECT_EQ(keys.at("Type"), "Application");
  EXPECT_EQ(keys.at("Name"), entry.name);
  EXPECT_EQ(keys.at("Comment"), entry.description);
  EXPECT_EQ(SplitExecLine(keys.at("Exec")), std::vector<std::string>{entry.program});
  EXPECT_EQ(keys.at("Path"), entry.folder);
  EXPECT_EQ(keys.at("Icon"), entry.icon);
  EXPECT_EQ(keys.at("StartupWMClass"), entry.window_class);
  EXPECT_EQ(keys.at("Terminal"), "false");
}

// The reader is strict, so that the tests above mean something.
TEST(DesktopEntryReaderTest, RejectsWhatLaunchersReject) {
  for (const char* exec : {R"("/a)", R"("/a\b")", R"("/a$b")", "/a b%f", "/a;b", R"(/a\ b)"})
    EXPECT_THROW(SplitExecLine(exec), std::runtime_error) << exec;
  EXPECT_THROW(ReadDesktopEntry("[Desktop Entry]\nExec=\"a\\\"b\"\n"), std::runtime_error);
  EXPECT_EQ(SplitExecLine(R"(prog "a b" c%%)"), (std::vector<std::string>{"prog", "a b", "c%"}));
}

}  // namespace
}  // namespace velnor::testing
