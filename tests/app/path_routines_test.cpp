/*
 * Checks the two path helpers as plain text operations, on paths that need not exist. JoinPath
 * puts a folder and a name together, and FolderOf cuts a path after its last slash. Each has a
 * table of cases that runs as a parameterised test.
 */
#include "app/path_routines.h"

#include <gtest/gtest.h>

#include <ostream>

namespace velnor {
namespace {

struct JoinCase {
  const char* folder;
  const char* name;
  const char* joined;
};
void PrintTo(const JoinCase& c, std::ostream* out) {
  *out << '"' << c.folder << "\" + \"" << c.name << '"';
}

class JoinPathTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinPathTest, AddsOneSlashOnlyWhereNeitherSideHasIt) {
  const JoinCase& c = GetParam();
  EXPECT_EQ(JoinPath(c.folder, c.name), c.joined);
}

// An empty side gets no slash: "" and "name" give "name", not "/name", and "/folder" with an empty
// name gets none at its end.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoinPathTest,
    ::testing::Values(
        JoinCase{"/home/a/.config/autostart", "x.desktop", "/home/a/.config/autostart/x.desktop"},
        JoinCase{"/", "ISNAVID.FON", "/ISNAVID.FON"},
        JoinCase{"/opt/velnor/", "dic_velnor", "/opt/velnor/dic_velnor"},
        JoinCase{"/opt/velnor", "/dic_velnor", "/opt/velnor/dic_velnor"},
        // Both sides keep theirs, as the rule has it.
        JoinCase{"/opt/velnor/", "/dic_velnor", "/opt/velnor//dic_velnor"},
        JoinCase{"/a b/c d", "velnor Dictionary.desktop", "/a b/c d/velnor Dictionary.desktop"},
        JoinCase{"relative", "name", "relative/name"}, JoinCase{"", "name", "name"},
        JoinCase{"", "/name", "/name"}, JoinCase{"/folder", "", "/folder"}, JoinCase{"", "", ""},
        // A multi-byte character ending the folder is no slash.
        JoinCase{"/f\xc3\xa9", "x", "/f\xc3\xa9/x"}));

struct FolderCase {
  const char* path;
  const char* folder;
};
void PrintTo(const FolderCase& c, std::ostream* out) { *out << '"' << c.path << '"'; }

class FolderOfTest : public ::testing::TestWithParam<FolderCase> {};

// The slash itself is kept, so "/dic_velnor" gives "/". A path that ends in a slash comes back
// whole, and one without any slash gives an empty string.
TEST_P(FolderOfTest, KeepsEverythingUpToTheLastSlash) {
  EXPECT_EQ(FolderOf(GetParam().path), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FolderOfTest,
    ::testing::Values(FolderCase{"/usr/lib/velnor/dic_velnor", "/usr/lib/velnor/"},
                      FolderCase{"/dic_velnor", "/"}, FolderCase{"/a b/", "/a b/"},
                      FolderCase{"dic_velnor", ""}, FolderCase{"", ""}));

}  // namespace
}  // namespace velnor
