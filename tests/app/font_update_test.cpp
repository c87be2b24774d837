/*
 * Checks the answer FontCopyNeeded gives for a shipped and an installed font: copy nothing,
 * install or replace. Each table row becomes a test that builds its two paths in a temporary
 * folder and compares the answer. A separate test covers large files that differ far from the
 * start.
 */
#include "app/font_update.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"

namespace velnor {
namespace {

struct FontCase {
  const char* name;
  const char* shipped;    // nullptr: no file; "/": a folder
  const char* installed;  // the same
  FontCopy expected;
};

class FontUpdateTest : public ::testing::TestWithParam<FontCase> {};

// Null `bytes` leaves the path absent and exactly "/" makes a folder, so a row cannot ask for a
// file holding just that one byte.
void Make(const testing::TempFolder& folder, const std::string& name, const char* bytes) {
  if (bytes == nullptr) return;
  if (std::string(bytes) == "/")
    std::filesystem::create_directory(folder.path() / name);
  else
    folder.Write(name, bytes);
}

TEST_P(FontUpdateTest, Decides) {
  const FontCase& c = GetParam();
  testing::TempFolder folder;
  Make(folder, "shipped.fon", c.shipped);
  Make(folder, "installed.fon", c.installed);
  EXPECT_EQ(FontCopyNeeded(folder.path() / "shipped.fon", folder.path() / "installed.fon"),
            c.expected);
}

// The last argument names each test after its row, so row names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontUpdateTest,
    ::testing::Values(
        FontCase{"SameBytes", "face one", "face one", FontCopy::kNone},
        FontCase{"OneByteChanged", "face one", "face One", FontCopy::kReplace},
        FontCase{"Longer", "face one, bold", "face one", FontCopy::kReplace},
        FontCase{"Shorter", "face", "face one", FontCopy::kReplace},
        FontCase{"NoneInstalled", "face one", nullptr, FontCopy::kInstall},
        FontCase{"NoneShipped", nullptr, "face one", FontCopy::kNone},
        FontCase{"NeitherThere", nullptr, nullptr, FontCopy::kNone},
        FontCase{"AFolderInstalled", "face one", "/", FontCopy::kNone},
        FontCase{"AFolderShipped", "/", "face one", FontCopy::kNone}),
    [](const ::testing::TestParamInfo<FontCase>& info) { return std::string(info.param.name); });

// Past the first block: a difference deep in a large file counts.
TEST(FontUpdateLargeTest, ADifferenceInALaterBlock) {
  testing::TempFolder folder;
  std::string bytes(200 * 1024, 'x');
  folder.Write("installed.fon", bytes);
  // Only byte 153,600 of 204,800 changes and the length stays equal, so the sizes cannot give the
  // difference away.
  bytes[150 * 1024] = 'y';
  folder.Write("shipped.fon", bytes);
  EXPECT_EQ(FontCopyNeeded(folder.path() / "shipped.fon", folder.path() / "installed.fon"),
            FontCopy::kReplace);
  // The installed file now gets the changed bytes too, so the answer must turn back to kNone.
  folder.Write("installed.fon", bytes);
  EXPECT_EQ(FontCopyNeeded(folder.path() / "shipped.fon", folder.path() / "installed.fon"),
            FontCopy::kNone);
}

}  // namespace
}  // namespace velnor
