/*
 * Checks how the startup, start menu and font folders are derived from HOME, XDG_CONFIG_HOME and
 * XDG_DATA_HOME. The lookup is passed in as a function built from a map, so the cases neither read
 * nor change the real environment. Each case in the table gives the variables and the three
 * expected paths, and one parameterised test resolves them all.
 */
#include "app/special_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

namespace velnor {
namespace {

using Variables = std::map<std::string, std::string>;

// The returned function keeps its own copy of the map, so it stays valid after the argument is
// gone. A variable set to an empty string is returned as such, not as nullopt, which lets a case
// tell empty from unset.
Environment From(Variables variables) {
  return [variables](std::string_view name) -> std::optional<std::string> {
    const auto found = variables.find(std::string(name));
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

// An empty expected path means the folder can't be determined. The startup folder follows the
// config variable, the other two follow the data variable, so a case can have one without the
// others.
struct FolderCase {
  const char* what;
  Variables variables;
  const char* startup;
  const char* start_menu;
  const char* fonts;
};
// GoogleTest finds this by argument lookup and names the case in a failure instead of dumping its
// bytes.
void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.what; }

class SpecialFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(SpecialFolderTest, FollowsTheBaseDirectoryRules) {
  const FolderCase& c = GetParam();
  const Environment environment = From(c.variables);
  EXPECT_EQ(GetSpecialFolder(SpecialFolder::kStartup, environment), c.startup) << c.what;
  EXPECT_EQ(GetSpecialFolder(SpecialFolder::kStartMenu, environment), c.start_menu) << c.what;
  EXPECT_EQ(GetSpecialFolder(SpecialFolder::kFonts, environment), c.fonts) << c.what;
}

// Slashes are trimmed before the suffix is added: "/d//" gives "/d/fonts", and a home of "/" gives
// "/.config/autostart" with one leading slash. A relative or empty HOME counts as no home at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialFolderTest,
    ::testing::Values(
        FolderCase{"home only",
                   {{"HOME", "/home/u"}},
                   "/home/u/.config/autostart",
                   "/home/u/.local/share/applications",
                   "/home/u/.local/share/fonts"},
        FolderCase{"both variables",
                   {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/c"}, {"XDG_DATA_HOME", "/d"}},
                   "/c/autostart",
                   "/d/applications",
                   "/d/fonts"},
        FolderCase{"empty variables count as unset",
                   {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", ""}},
                   "/home/u/.config/autostart",
                   "/home/u/.local/share/applications",
                   "/home/u/.local/share/fonts"},
        FolderCase{"relative variables are ignored",
                   {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", "./d"}},
                   "/home/u/.config/autostart",
                   "/home/u/.local/share/applications",
                   "/home/u/.local/share/fonts"},
        FolderCase{"trailing slashes dropped",
                   {{"HOME", "/home/u/"}, {"XDG_DATA_HOME", "/d//"}},
                   "/home/u/.config/autostart",
                   "/d/applications",
                   "/d/fonts"},
        FolderCase{"home is the root",
                   {{"HOME", "/"}},
                   "/.config/autostart",
                   "/.local/share/applications",
                   "/.local/share/fonts"},
        FolderCase{"spaces kept",
                   {{"HOME", "/home/a b"}, {"XDG_CONFIG_HOME", "/x y"}},
                   "/x y/autostart",
                   "/home/a b/.local/share/applications",
                   "/home/a b/.local/share/fonts"},
        FolderCase{"no home: only absolute variables",
                   {{"XDG_CONFIG_HOME", "/c"}},
                   "/c/autostart",
                   "",
                   ""},
        FolderCase{"relative home", {{"HOME", "home/u"}}, "", "", ""},
        FolderCase{"empty home", {{"HOME", ""}}, "", "", ""},
        FolderCase{"nothing at all", {}, "", "", ""}));

}  // namespace
}  // namespace velnor
