/*
 * Tests the writing of the program's two desktop launchers, one for autostart and one for the
 * applications menu, as real files in a temporary home. The fixture gives an Environment whose
 * folders lie in that home, and a fake cursor that counts its calls. The tests go from a first
 * start through entries already there, programs that are gone and the start-at-login switch to
 * folder names with awkward characters. Entries are read back with the project's own reader and
 * also given to desktop-file-validate, gio and systemd's autostart generator.
 */
#include "app/shortcuts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <thread>
#include <tuple>

#include "app/desktop_entry.h"
#include "app/desktop_entry_reader.h"
#include "app/fake_busy_cursor.h"
#include "support/run_process.h"
#include "support/temp_folder.h"

namespace velnor::testing {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as empty
// text, so a missing entry shows up in the comparison that follows.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder that is missing gives an empty list, because the error_code form yields an end iterator
// instead of throwing. The names are sorted since directory order is unspecified.
std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// desktop-file-validate's complaints, hints included; empty when clean.
std::string ValidationProblems(const fs::path& entry) {
  const ProcessResult result = RunProcess("/usr/bin/desktop-file-validate", {entry.string()});
  // A status of 0 is not enough, as the validator can print warnings and hints and still succeed.
  if (result.status == 0 && result.out.empty() && result.err.empty()) return {};
  return "status " + std::to_string(result.status) + ": " + result.out + result.err;
}

// gtest builds a new fixture for each test, so the cursor counts start at zero. Config() and
// Data() are only paths: the folders do not exist until a test or the tested code makes them.
class ShortcutsTest : public ::testing::Test {
 protected:
  Environment Env() const {
    std::map<std::string, std::string> variables = {{"HOME", (home_.path() / "home").string()},
                                                    {"XDG_CONFIG_HOME", Config().string()},
                                                    {"XDG_DATA_HOME", Data().string()}};
    // The lambda holds its own copy of the map, so the Environment stays valid after Env()
    // returns. Any name but these three reads as unset.
    return [variables](std::string_view name) -> std::optional<std::string> {
      const auto found = variables.find(std::string(name));
      if (found == variables.end()) return std::nullopt;
      return found->second;
    };
  }
  fs::path Config() const { return home_.path() / "config"; }
  fs::path Data() const { return home_.path() / "data"; }
  // This path and the next are spelled out here, not asked of the tested code, so that a changed
  // folder or file name fails a test.
  fs::path StartupLink() const { return Config() / "autostart" / "velnor Dictionary.desktop"; }
  fs::path MenuLink() const { return Data() / "applications" / "velnor Dictionary.desktop"; }

  TempFolder home_;
  FakeBusyCursor cursor_;
};

TEST_F(ShortcutsTest, WithNeitherPresentBothAreWrittenAutostartFirstUnderTheBusyCursor) {
  struct Call {
    std::string link, target;
    std::string description;
    // The cursor's state during the call; by the time the checks run, Restore has already cleared
    // it.
    bool busy;
  };
  std::vector<Call> calls;
  // The last argument stands in for the writer: it notes each call, then passes it to
  // CreateShortcut, so the files checked below are real ones.
  InstallShortcuts(
      Env(), "/opt/velnor dictionary/", cursor_,
      [&](const std::string& link, const std::string& target, std::string_view description) {
        calls.push_back({link, target, std::string(description), cursor_.shown});
        return CreateShortcut(link, target, description);
      });

  // Stops the test on a wrong count, since calls[1] would otherwise read past the end.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].link, StartupLink().string());
  EXPECT_EQ(calls[1].link, MenuLink().string());
  for (const Call& call : calls) {
    EXPECT_EQ(call.target, "/opt/velnor dictionary/dic_velnor");
    EXPECT_EQ(call.description, kProductDescription);
    EXPECT_TRUE(call.busy) << call.link;
  }
  EXPECT_EQ(cursor_.shows, 1);
  EXPECT_EQ(cursor_.restores, 1);

  for (const fs::path& link : {StartupLink(), MenuLink()}) {
    const auto keys = ReadDesktopEntry(ReadText(link));
    EXPECT_EQ(keys.at("Type"), "Application");
    EXPECT_EQ(keys.at("Name"), "velnor Dictionary");
    EXPECT_EQ(keys.at("GenericName"), "English-Persian Dictionary");
    EXPECT_EQ(keys.at("Comment"), "Look English words up in Persian from a small pop-up window");
    EXPECT_EQ(keys.at("Keywords"), "dictionary;translate;English;Persian;Farsi;");
    EXPECT_EQ(keys.at("TryExec"), "/opt/velnor dictionary/dic_velnor");
    // The folder's name holds a space, so Exec= must split back into one word, not two. TryExec=
    // above holds the bare path.
    EXPECT_EQ(SplitExecLine(keys.at("Exec")),
              std::vector<std::string>{"/opt/velnor dictionary/dic_velnor"});
    EXPECT_EQ(keys.at("Path"), "/opt/velnor dictionary/");
    EXPECT_EQ(keys.at("StartupWMClass"), "TSdicFrm");
    EXPECT_EQ(keys.at("Icon"), "example.velnor.Dictionary");
    EXPECT_EQ(ValidationProblems(link), "");
    // Nothing but the entry is left in its folder.
    EXPECT_EQ(NamesIn(link.parent_path()), std::vector<std::string>{"velnor Dictionary.desktop"});
    // New folders are the user's own.
    EXPECT_EQ(fs::status(link.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  }
}

enum class Kind { kNothing, kFile, kFolder };

// `busy` is true just when neither path holds a regular file: then both entries are tried, even if
// a folder blocks one of them.
struct PresenceCase {
  const char* what;
  Kind startup, menu;
  bool startup_file_after, menu_file_after, busy;
};
// gtest finds this by argument-dependent lookup and prints the row's name in failures instead of
// its raw bytes.
void PrintTo(const PresenceCase& c, std::ostream* out) { *out << c.what; }

class ShortcutPresenceTest : public ShortcutsTest,
                             public ::testing::WithParamInterface<PresenceCase> {
 protected:
  // The parent folder is made even for kNothing, so only the entry itself is absent. The stream is
  // a temporary, closed at the end of its statement, so the text is on disk before
  // InstallShortcuts runs.
  static void Make(const fs::path& link, Kind kind) {
    fs::create_directories(link.parent_path());
    if (kind == Kind::kFile) std::ofstream(link) << "[Desktop Entry]\nName=mine\n";
    if (kind == Kind::kFolder) fs::create_directory(link);
  }
};

TEST_P(ShortcutPresenceTest, CreatesBothOnlyWhenNeitherIsAFile) {
  const PresenceCase& c = GetParam();
  Make(StartupLink(), c.startup);
  Make(MenuLink(), c.menu);

  InstallShortcuts(Env(), "/opt/velnor/", cursor_);

  EXPECT_EQ(fs::is_regular_file(StartupLink()), c.startup_file_after) << c.what;
  EXPECT_EQ(fs::is_regular_file(MenuLink()), c.menu_file_after) << c.what;
  EXPECT_EQ(cursor_.shows, c.busy ? 1 : 0) << c.what;
  // Compared with the count of shows, so a cursor that was shown must be put back and one that was
  // not must be left alone.
  EXPECT_EQ(cursor_.restores, cursor_.shows) << c.what;
  // A file that was there is the user's and stays as it was; a folder stays
  // a folder, empty; no temporary file is left beside either.
  for (const auto& [link, kind] :
       {std::pair{StartupLink(), c.startup}, std::pair{MenuLink(), c.menu}}) {
    if (kind == Kind::kFile) {
      EXPECT_EQ(ReadText(link), "[Desktop Entry]\nName=mine\n") << c.what;
    }
    if (kind == Kind::kFolder) {
      EXPECT_TRUE(fs::is_empty(link)) << c.what;
    }
    // fs::exists is true for a folder too, so a folder in the way expects its own name in the
    // listing.
    const std::vector<std::string> expected =
        fs::exists(link) ? std::vector<std::string>{"velnor Dictionary.desktop"}
                         : std::vector<std::string>{};
    EXPECT_EQ(NamesIn(link.parent_path()), expected) << c.what;
  }
}

// In "folder in menu" no regular file is there, so both entries are tried: the autostart one is
// written and the folder stops the other. In "folder and file" the menu file alone is enough to
// prevent any attempt, so the autostart folder stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortcutPresenceTest,
    ::testing::Values(
        PresenceCase{"neither", Kind::kNothing, Kind::kNothing, true, true, true},
        PresenceCase{"autostart only", Kind::kFile, Kind::kNothing, true, false, false},
        PresenceCase{"menu only", Kind::kNothing, Kind::kFile, false, true, false},
        PresenceCase{"both", Kind::kFile, Kind::kFile, true, true, false},
        PresenceCase{"folder in autostart", Kind::kFolder, Kind::kNothing, false, true, true},
        PresenceCase{"folder in menu", Kind::kNothing, Kind::kFolder, true, false, true},
        PresenceCase{"folder in both", Kind::kFolder, Kind::kFolder, false, false, true},
        PresenceCase{"folder and file", Kind::kFolder, Kind::kFile, false, true, false}));

TEST_F(ShortcutsTest, AnUnwritableFolderLeavesTheOtherEntryAloneAndNextStartsCreateNothing) {
  // A file stands where the configuration folder should be: no autostart
  // folder can be made, whoever runs the test.
  std::ofstream(Config()) << "not a folder";
  // A program that is there, so that its entry is not written again.
  const fs::path program_folder = home_.path() / "program";
  fs::create_directories(program_folder);
  std::ofstream(program_folder / "dic_velnor") << "#!/bin/sh\n";
  InstallShortcuts(Env(), program_folder.string() + "/", cursor_);
  EXPECT_FALSE(fs::exists(StartupLink()));
  ASSERT_TRUE(fs::is_regular_file(MenuLink()));
  EXPECT_EQ(ReadText(Config()), "not a folder");

  // Together with the check below, this shows that the second run did not write the entry again,
  // which equal contents alone would not.
  const auto written = fs::last_write_time(MenuLink());
  // With the obstacle gone the autostart entry could now be made; the menu entry from the first
  // run must be enough to prevent it.
  fs::remove(Config());
  InstallShortcuts(Env(), "/elsewhere/", cursor_);
  EXPECT_FALSE(fs::exists(StartupLink()));
  EXPECT_EQ(fs::last_write_time(MenuLink()), written);
  // Covers both runs: the first showed the cursor once, the second not at all.
  EXPECT_EQ(cursor_.shows, 1);
}

// Entries left by a program since removed or moved: those that name a
// program that is gone are written again for this one; the others, and the
// user's deletions, are left alone.
TEST_F(ShortcutsTest, EntriesNamingAProgramThatIsGoneAreWrittenAgain) {
  const fs::path present = home_.path() / "present" / "dic_velnor";
  fs::create_directories(present.parent_path());
  std::ofstream(present) << "#!/bin/sh\n";
  // Nothing is created at this path, which is what makes the program count as gone.
  const std::string gone = (home_.path() / "gone" / "dic_velnor").string();
  const auto entry_for = [](const std::string& program) {
    return "[Desktop Entry]\nType=Application\nName=velnor Dictionary\nTryExec=" + program +
           "\nExec=\"" + program + "\"\n";
  };
  const std::string old_gone = "[Desktop Entry]\nExec=\"" + gone + "\"\n";  // no TryExec yet
  // Each entry is judged by its own text: in the second row the autostart entry is replaced while
  // the menu entry, naming a present program, stays. A deleted entry does not come back while the
  // other exists. A bare command name or an entry without Exec= gives no path that could be found
  // missing, so both stay.
  struct Case {
    const char* what;
    std::optional<std::string> startup, menu;  // nothing: no file
    bool startup_rewritten, menu_rewritten;
  } const cases[] = {
      {"both name a program that is gone", entry_for(gone), entry_for(gone), true, true},
      {"an older entry without TryExec", old_gone, entry_for(present.string()), true, false},
      {"the autostart entry deleted", std::nullopt, entry_for(gone), false, true},
      {"the menu entry deleted", entry_for(gone), std::nullopt, true, false},
      {"both name a program that is there", entry_for(present.string()),
       entry_for(present.string()), false, false},
      {"a program found on PATH", "[Desktop Entry]\nExec=dic_velnor\n", std::nullopt, false, false},
      {"the user's own entry", "[Desktop Entry]\nName=mine\n", entry_for(gone), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one home, so the entries of the row before must go first.
    fs::remove_all(Config());
    fs::remove_all(Data());
    for (const auto& [link, text] :
         {std::pair{StartupLink(), c.startup}, std::pair{MenuLink(), c.menu}}) {
      if (!text) continue;
      fs::create_directories(link.parent_path());
      std::ofstream(link) << *text;
    }
    InstallShortcuts(Env(), "/opt/new place/", cursor_);
    for (const auto& [link, before, rewritten] :
         {std::tuple{StartupLink(), c.startup, c.startup_rewritten},
          std::tuple{MenuLink(), c.menu, c.menu_rewritten}}) {
      if (!before) {
        EXPECT_FALSE(fs::exists(link)) << link;
      } else if (rewritten) {
        const auto keys = ReadDesktopEntry(ReadText(link));
        EXPECT_EQ(keys.at("TryExec"), "/opt/new place/dic_velnor") << link;
        EXPECT_EQ(ValidationProblems(link), "");
      } else {
        // Byte for byte, so even a rewrite that only reorders or adds keys would fail.
        EXPECT_EQ(ReadText(link), *before) << link;
      }
    }
  }
}

// Start at login, as the Preferences window turns it on and off: off stays
// off at the next start, whichever launchers were there.
TEST_F(ShortcutsTest, StartAtLoginOffIsNotUndoneByTheNextStart) {
  // Passed on without a closing slash; the entry written at the end must still name the program
  // with exactly one slash before it.
  const std::string exe_folder = (home_.path() / "prog").string();
  fs::create_directories(exe_folder);
  std::ofstream(exe_folder + "/dic_velnor") << "program";
  for (const bool menu_there : {true, false}) {
    fs::remove_all(Config());
    fs::remove_all(Data());
    InstallShortcuts(Env(), exe_folder, cursor_);
    // In this round the autostart entry is the only launcher left when start at login is turned
    // off.
    if (!menu_there) fs::remove(MenuLink());
    ASSERT_TRUE(StartsAtLogin(Env()));

    ASSERT_TRUE(SetStartAtLogin(Env(), exe_folder, false)) << menu_there;
    EXPECT_FALSE(fs::exists(StartupLink())) << menu_there;
    EXPECT_FALSE(StartsAtLogin(Env())) << menu_there;
    // Asks which entries the next start would create, without creating them.
    const std::vector<std::string> next_start = ShortcutsToCreate(Env());
    EXPECT_EQ(std::count(next_start.begin(), next_start.end(), StartupLink().string()), 0)
        << "menu there before: " << menu_there;
    // Holds even where the menu entry was removed above, so turning off has to write it. With
    // neither launcher present, a start writes both, which would turn start at login on again.
    EXPECT_TRUE(fs::exists(MenuLink())) << menu_there;

    ASSERT_TRUE(SetStartAtLogin(Env(), exe_folder, true)) << menu_there;
    EXPECT_EQ(LauncherProgram(ReadText(StartupLink())), exe_folder + "/dic_velnor");
  }
}

TEST_F(ShortcutsTest, StartAtLoginReportsAnEntryItCannotWrite) {
  // A file where the autostart folder should be.
  fs::create_directories(Config());
  std::ofstream(Config() / "autostart") << "x";
  // The failure must come back as false, and the state must still read as off afterwards.
  EXPECT_FALSE(SetStartAtLogin(Env(), "/usr/lib/velnor-dictionary", true));
  EXPECT_FALSE(StartsAtLogin(Env()));
}

TEST_F(ShortcutsTest, WithoutAnyFolderNothingIsCreated) {
  const Environment nothing = [](std::string_view) { return std::optional<std::string>(); };
  EXPECT_TRUE(ShortcutsToCreate(nothing).empty());
  // Here every variable, HOME included, holds a relative path. The XDG rules have such paths
  // ignored, so the result is the same as with none set.
  const Environment relative = [](std::string_view) { return std::optional<std::string>("home"); };
  EXPECT_TRUE(ShortcutsToCreate(relative).empty());
  InstallShortcuts(nothing, "/opt/velnor/", cursor_);
  EXPECT_EQ(cursor_.shows, 0);
}

// Folder names that a shell or a careless Exec= line would take apart.
struct AwkwardCase {
  const char* folder;
};
// The quotes make a leading space in the name visible in gtest's output.
void PrintTo(const AwkwardCase& c, std::ostream* out) { *out << '"' << c.folder << '"'; }

class AwkwardFolderTest : public ShortcutsTest,
                          public ::testing::WithParamInterface<AwkwardCase> {};

TEST_P(AwkwardFolderTest, TheEntryStartsExactlyTheTargetInItsFolder) {
  const fs::path folder = home_.path() / GetParam().folder;
  fs::create_directories(folder);
  const fs::path marker = home_.path() / "started";
  // The program the entry names writes where it runs and as what.
  const fs::path target = folder / "dic_velnor";
  // The script writes its own path, its working folder and its argument count on three lines
  // without a final newline. The marker lies outside the awkward folder, so single quotes are
  // enough for its path in the script.
  std::ofstream(target) << "#!/bin/sh\nprintf '%s\\n%s\\n%s' \"$0\" \"$PWD\" \"$#\" > '"
                        << marker.string() << "'\n";
  // The script needs its execute bit: without it TryExec= makes launchers treat the program as not
  // installed.
  fs::permissions(target, fs::perms::owner_all);
  const fs::path link = home_.path() / "link" / "velnor Dictionary.desktop";

  ASSERT_TRUE(CreateShortcut(link.string(), target.string(), kProductDescription));

  const auto keys = ReadDesktopEntry(ReadText(link));
  // GLib looks for the first word of Exec= as a file before it undoes "%%":
  // a path with a '%' is started through env.
  std::vector<std::string> exec{target.string()};
  // For "percent %f %% %" the expected words are env and the target; for "with space" the target
  // alone.
  if (target.string().find('%') != std::string::npos) exec.insert(exec.begin(), "env");
  EXPECT_EQ(SplitExecLine(keys.at("Exec")), exec);
  EXPECT_EQ(keys.at("TryExec"), target.string());
  EXPECT_EQ(keys.at("Path"), folder.string() + "/");
  EXPECT_EQ(ValidationProblems(link), "");

  // GLib's launcher, as desktops use it, reads the entry back and runs it.
  const ProcessResult launch = RunProcess("/usr/bin/gio", {"launch", link.string()});
  EXPECT_EQ(launch.status, 0) << launch.err;
  // gio can return before the program has run, so this waits for the marker, up to 200 times 50
  // ms, or 10 s.
  for (int i = 0; i < 200 && !fs::exists(marker); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The shell creates the marker before printf fills it, so one more pause gives the text time to
  // arrive.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The path must arrive whole, and the final 0 shows that no piece of it or of a field code such
  // as %f became an argument. The shell reports its folder without the closing slash that Path=
  // has.
  EXPECT_EQ(ReadText(marker), target.string() + "\n" + folder.string() + "\n0");
}

// The autostart entry as systemd reads it where it starts the login's
// programs (Plasma): a unit is made of it, or, where systemd misreads the
// path (a backslash: its escapes undone once too often), the program says so.
TEST_P(AwkwardFolderTest, SystemdMakesALoginUnitOfItOrTheProgramSaysWhyNot) {
  const fs::path generator = "/usr/lib/systemd/user-generators/systemd-xdg-autostart-generator";
  if (!fs::exists(generator)) GTEST_SKIP() << generator << " is missing: install systemd";
  const fs::path folder = home_.path() / GetParam().folder;
  fs::create_directories(folder);
  const fs::path target = folder / "dic_velnor";
  std::ofstream(target) << "#!/bin/sh\n";
  fs::permissions(target, fs::perms::owner_all);
  const fs::path config = home_.path() / "config";
  ASSERT_TRUE(CreateShortcut((config / "autostart" / "velnor Dictionary.desktop").string(),
                             target.string(), kProductDescription));
  const fs::path units = home_.path() / "units";
  fs::create_directories(units);
  // XDG_CONFIG_DIRS names a folder that does not exist, which keeps the machine's own autostart
  // entries out of the run. The generator takes three output folders; giving the same one each
  // time leaves a single place to look.
  const ProcessResult result = RunProcess(
      "/usr/bin/env",
      {"XDG_CONFIG_HOME=" + config.string(), "XDG_CONFIG_DIRS=" + (home_.path() / "none").string(),
       generator.string(), units.string(), units.string(), units.string()});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string problem = LauncherPathProblem(target.string());
  // The unit's name holds systemd's escape for the space, a literal backslash and x20. The
  // equality works both ways: a unit made despite a reported problem fails, and so does a missing
  // unit with no problem reported.
  EXPECT_EQ(fs::exists(units / "app-velnor\\x20Dictionary@autostart.service"), problem.empty())
      << result.err << problem;
}

// Each name runs through both tests above. No name generator is given, so gtest numbers the cases
// and PrintTo shows which folder failed. The last name mixes a percent sign, a space, a single
// quote, double quotes and a dollar sign, where handling one could spoil another.
INSTANTIATE_TEST_SUITE_P(Cases, AwkwardFolderTest,
                         ::testing::Values(AwkwardCase{"with space"}, AwkwardCase{"double\"quote"},
                                           AwkwardCase{"single'quote"}, AwkwardCase{"back\\slash"},
                                           AwkwardCase{"back\\\\two"}, AwkwardCase{"dollar $HOME"},
                                           AwkwardCase{"back`tick`"},
                                           AwkwardCase{"semi;colon&amp|pipe>out<in"},
                                           AwkwardCase{"star*?[x]#hash(paren)~"},
                                           AwkwardCase{" leading space"}, AwkwardCase{"tab\there"},
                                           AwkwardCase{"persian \xd9\x88\xd8\xa7\xda\x98\xd9\x87"},
                                           AwkwardCase{"percent %f %% %"},
                                           AwkwardCase{"100% it's \"$x\""}));

}  // namespace
}  // namespace velnor::testing
