/*
 * Runs InstallFont on a temporary tree with a fake cursor and a recording registry, so that the
 * user's own fonts stay out of it. The fixture lays out an application folder for the source font
 * and names a data home that does not exist yet. Tests then compare the copied bytes, the
 * registration calls, the cursor's counts and the process's current folder. True is expected only
 * when the font was newly installed; already installed, missing, oversized or uncopyable fonts
 * give false.
 */
#include "app/font_install.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include "app/fake_busy_cursor.h"
#include "support/temp_folder.h"

namespace velnor::testing {
namespace {

namespace fs = std::filesystem;

// Reads through the stream buffer, so no whitespace is skipped and no byte is translated. A file
// that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Notes each registration together with the cursor's state at that moment, which the counts alone
// could not show afterwards. It keeps a reference, so the cursor must outlive it.
class RecordingRegistry : public FontRegistry {
 public:
  explicit RecordingRegistry(const FakeBusyCursor& cursor) : cursor_(cursor) {}
  void MakeAvailable(const std::string& font_file, const std::string& font_folder) override {
    calls.push_back({font_file, font_folder, cursor_.shown});
  }
  struct Call {
    std::string file, folder;
    bool busy;
  };
  std::vector<Call> calls;

 private:
  const FakeBusyCursor& cursor_;
};

// Bytes no text routine would carry whole.
const std::string kFontBytes =
    std::string("\0\x01\xff\r\n\x1a font", 12) + std::string(70000, '\x80');

// Gives each test a fresh tree and starts it inside that tree, so that a current folder of /
// afterwards is the work of InstallFont.
class FontInstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(AppFolder());
    fs::current_path(folder_.path());
  }
  // Runs before folder_ is destroyed, so the process is out of the tree by then even if a test
  // stopped early.
  void TearDown() override { fs::current_path(fs::temp_directory_path()); }

  // The lambda holds its own copy of the path, so it stays valid after this method returns. HOME
  // names a folder that does not exist, which keeps a fallback to it away from real fonts.
  Environment Env() const {
    const std::string data = Data().string();
    return [data](std::string_view name) -> std::optional<std::string> {
      if (name == "XDG_DATA_HOME") return data;
      if (name == "HOME") return "/nonexistent";
      return std::nullopt;
    };
  }
  // SetUp does not create this folder, so tests can tell whether the install made it. The space in
  // its name also tries such paths.
  fs::path Data() const { return folder_.path() / "data home"; }
  fs::path Fonts() const { return Data() / "fonts"; }
  fs::path Installed() const { return Fonts() / "ISNAVID.FON"; }
  fs::path AppFolder() const { return folder_.path() / "app folder"; }
  void PutSource() const {
    // The unnamed stream is closed at the end of the statement, so the bytes are on file before
    // Install runs.
    std::ofstream(AppFolder() / "ISNAVID.FON", std::ios::binary) << kFontBytes;
  }
  bool Install() { return InstallFont(Env(), AppFolder().string() + "/", cursor_, registry_); }

  TempFolder folder_;
  FakeBusyCursor cursor_;
  // Refers to cursor_, which is therefore declared before it and destroyed after it.
  RecordingRegistry registry_{cursor_};
};

TEST_F(FontInstallTest, TheFirstCallCopiesWholeRegistersUnderTheBusyCursorAndLeavesTheFolder) {
  PutSource();
  EXPECT_TRUE(Install());

  EXPECT_EQ(ReadBytes(Installed()), kFontBytes);
  // Must stop the test on failure, since the next lines index the first call.
  ASSERT_EQ(registry_.calls.size(), 1u);
  EXPECT_EQ(registry_.calls[0].file, Installed().string());
  EXPECT_EQ(registry_.calls[0].folder, Fonts().string());
  EXPECT_TRUE(registry_.calls[0].busy);
  EXPECT_EQ(cursor_.shows, 1);
  EXPECT_EQ(cursor_.restores, 1);
  EXPECT_EQ(fs::current_path(), "/");
  // Only the font, no staging file, in a folder made for the user alone.
  EXPECT_EQ(std::distance(fs::directory_iterator(Fonts()), fs::directory_iterator()), 1);
  // The mask leaves the nine permission bits, so the expected value is mode 0700 whatever special
  // bits the folder has.
  EXPECT_EQ(fs::status(Fonts()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(FontInstallTest, TheSecondCallOnlyChangesTheCurrentFolder) {
  PutSource();
  ASSERT_TRUE(Install());
  const auto written = fs::last_write_time(Installed());
  // The first install already moved to /, so without going back here the last check would pass
  // even if the second call did nothing.
  fs::current_path(AppFolder());

  EXPECT_FALSE(Install());

  EXPECT_EQ(registry_.calls.size(), 1u);
  EXPECT_EQ(cursor_.shows, 1);
  EXPECT_EQ(fs::last_write_time(Installed()), written);
  EXPECT_EQ(fs::current_path(), "/");
}

// The state before the call, and whether a copy is expected to be tried; the result is false in
// each row.
struct NothingToDoCase {
  const char* what;
  bool source;
  enum { kAbsent, kFile, kFolder } installed;
  // True where InstallFont gets as far as showing the cursor.
  bool busy;
};
void PrintTo(const NothingToDoCase& c, std::ostream* out) { *out << c.what; }

// FontInstallTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FontNothingToDoTest : public FontInstallTest,
                            public ::testing::WithParamInterface<NothingToDoCase> {};

TEST_P(FontNothingToDoTest, RegistersNothingAndStillLeavesTheFolder) {
  const NothingToDoCase& c = GetParam();
  if (c.source) PutSource();
  // Made only when something goes into it, so that the absent case can check that not even the
  // data home was created.
  if (c.installed != NothingToDoCase::kAbsent) fs::create_directories(Fonts());
  if (c.installed == NothingToDoCase::kFile) std::ofstream(Installed()) << "the user's own";
  if (c.installed == NothingToDoCase::kFolder) fs::create_directory(Installed());

  EXPECT_FALSE(Install()) << c.what;

  EXPECT_TRUE(registry_.calls.empty()) << c.what;
  EXPECT_EQ(cursor_.shows, c.busy ? 1 : 0) << c.what;
  // The cursor must be restored after a failed copy as well.
  EXPECT_EQ(cursor_.restores, cursor_.shows) << c.what;
  EXPECT_EQ(fs::current_path(), "/") << c.what;
  switch (c.installed) {
    case NothingToDoCase::kAbsent:
      EXPECT_FALSE(fs::exists(Data())) << c.what;
      break;
    case NothingToDoCase::kFile:
      EXPECT_EQ(ReadBytes(Installed()), "the user's own") << c.what;
      break;
    case NothingToDoCase::kFolder:
      EXPECT_TRUE(fs::is_empty(Installed())) << c.what;
      break;
  }
  // A count of one means that no staging file was left beside what was already there.
  if (fs::exists(Fonts())) {
    EXPECT_EQ(std::distance(fs::directory_iterator(Fonts()), fs::directory_iterator()), 1)
        << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FontNothingToDoTest,
    ::testing::Values(
        NothingToDoCase{"no font beside the program", false, NothingToDoCase::kAbsent, false},
        NothingToDoCase{"already installed", true, NothingToDoCase::kFile, false},
        NothingToDoCase{"installed, no source", false, NothingToDoCase::kFile, false},
        // Tried, and the copy fails without touching the folder.
        NothingToDoCase{"a folder in its place", true, NothingToDoCase::kFolder, true}));

TEST_F(FontInstallTest, WithoutAFontFolderNothingIsCopied) {
  PutSource();
  // Knows no variable at all, so neither XDG_DATA_HOME nor HOME can lead to a font folder.
  const Environment nowhere = [](std::string_view) { return std::optional<std::string>(); };
  EXPECT_FALSE(InstallFont(nowhere, AppFolder().string() + "/", cursor_, registry_));
  EXPECT_TRUE(registry_.calls.empty());
  EXPECT_EQ(fs::current_path(), "/");
}

// The size is taken before anything is read: a sparse file costs no disk.
TEST_F(FontInstallTest, ASourceOverTheLimitIsNeitherReadNorCopiedAndSaysSo) {
  struct Case {
    std::uintmax_t size;
    bool installed;
  };
  // The limit itself is still accepted and one byte more is not.
  for (const Case c : {Case{kMaxFontFileBytes, true}, Case{kMaxFontFileBytes + 1, false},
                       Case{300u << 20, false}}) {
    // The font installed by an earlier round would otherwise make this one find it already in
    // place.
    fs::remove_all(Data());
    {
      std::ofstream(AppFolder() / "ISNAVID.FON", std::ios::binary) << kFontBytes;
    }
    fs::resize_file(AppFolder() / "ISNAVID.FON", c.size);
    registry_.calls.clear();
    std::string problem;
    EXPECT_EQ(InstallFont(Env(), AppFolder().string() + "/", cursor_, registry_, &problem),
              c.installed)
        << c.size;
    EXPECT_EQ(fs::exists(Installed()), c.installed) << c.size;
    EXPECT_EQ(registry_.calls.size(), c.installed ? 1u : 0u) << c.size;
    if (c.installed) {
      EXPECT_EQ(fs::file_size(Installed()), c.size);
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find((AppFolder() / "ISNAVID.FON").string()), std::string::npos) << problem;
      EXPECT_NE(problem.find("too large"), std::string::npos) << problem;
      // The shift gives whole megabytes, rounded down: 300u << 20 is 314572800 bytes and is
      // reported as 300 MB.
      EXPECT_NE(problem.find(std::to_string(c.size >> 20) + " MB"), std::string::npos) << problem;
    }
    EXPECT_EQ(fs::current_path(), "/") << c.size;
  }
}

// The cursor is never shown, so the folder has to be recognised before a copy is tried.
TEST_F(FontInstallTest, AFolderNamedLikeTheSourceIsNoFont) {
  fs::create_directory(AppFolder() / "ISNAVID.FON");
  EXPECT_FALSE(Install());
  EXPECT_FALSE(fs::exists(Installed()));
  EXPECT_EQ(cursor_.shows, 0);
}

}  // namespace
}  // namespace velnor::testing
