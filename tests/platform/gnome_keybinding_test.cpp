// Our GNOME custom shortcuts against GNOME's real settings schema, in a
// private keyfile backend: appended once beside the user's own, never
// duplicated, and not added again after the user removes them.  What is
// written is read back by GLib's own `gsettings` program.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "input/fis_hot_key.h"
#include "platform/gnome/custom_keybinding_plan.h"
#include "platform/gnome/gnome_keybinding_hot_keys.h"
#include "support/run_process.h"
#include "support/temp_folder.h"

namespace velnor::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kSchemaSource =
    "/usr/share/glib-2.0/schemas/org.gnome.settings-daemon.plugins.media-keys.gschema.xml";
constexpr char kSchema[] = "org.gnome.settings-daemon.plugins.media-keys";
constexpr char kProgram[] = "/opt/velnor's apps/dic_velnor";
constexpr char kCommand[] = "'/opt/velnor'\\''s apps/dic_velnor' --lookup-selection";
const std::string kFolder(kGnomeCustomKeybindingFolder);
const std::string kUsers = kFolder + "custom0/";
const std::string kOursF12 = kFolder + "velnor-dictionary-control-f12/";
const std::string kOursQ = kFolder + "velnor-dictionary-control-q/";
constexpr TShortCut kCtrlF12 = 16507;
constexpr TShortCut kCtrlQ = 16465;

std::string Gsettings(const std::vector<std::string>& args) {
  const ProcessResult result = RunProcess("/usr/bin/gsettings", args);
  EXPECT_EQ(result.status, 0) << result.err;
  return result.out;
}

// The list as `gsettings` prints it, e.g. "['/a/', '/b/']".
std::string ListedText(const std::vector<std::string>& paths) {
  if (paths.empty()) return "@as []\n";
  std::string text = "[";
  for (std::size_t i = 0; i < paths.size(); ++i) text += (i > 0 ? ", '" : "'") + paths[i] + "'";
  return text + "]\n";
}

class GnomeKeybindingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!fs::exists(kSchemaSource)) return;
    // Before GLib reads its environment: the real schema alone, compiled in
    // a folder of our own, and settings kept in a file there.
    root_ = new TempFolder;
    const fs::path schemas = root_->path() / "schemas";
    fs::create_directories(schemas);
    fs::copy_file(kSchemaSource, schemas / kSchemaSource.filename());
    const ProcessResult compiled = RunProcess("/usr/bin/glib-compile-schemas", {schemas.string()});
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    setenv("GSETTINGS_SCHEMA_DIR", schemas.c_str(), 1);
    setenv("GSETTINGS_BACKEND", "keyfile", 1);
    setenv("XDG_CONFIG_HOME", (root_->path() / "config").c_str(), 1);
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }

  void SetUp() override {
    if (root_ == nullptr)
      GTEST_SKIP() << kSchemaSource << " is missing: install gnome-settings-daemon-common";
    record_ = root_->path() / ("added-" + std::to_string(++test_number_));
    SetList({kUsers});  // the user's own shortcut
    SetEntry(kUsers, "terminal", "<Super>t", "foot");
  }

  static void SetList(const std::vector<std::string>& paths) {
    std::unique_ptr<GSettings, decltype(&g_object_unref)> settings(g_settings_new(kSchema),
                                                                   g_object_unref);
    std::vector<const gchar*> values;
    for (const std::string& p : paths) values.push_back(p.c_str());
    values.push_back(nullptr);
    g_settings_set_strv(settings.get(), "custom-keybindings", values.data());
    g_settings_sync();
  }
  static void SetEntry(const std::string& path, const char* name, const char* binding,
                       const char* command) {
    std::unique_ptr<GSettings, decltype(&g_object_unref)> entry(
        g_settings_new_with_path((std::string(kSchema) + ".custom-keybinding").c_str(),
                                 path.c_str()),
        g_object_unref);
    g_settings_set_string(entry.get(), "name", name);
    g_settings_set_string(entry.get(), "binding", binding);
    g_settings_set_string(entry.get(), "command", command);
    g_settings_sync();
  }
  static std::string Listed() { return Gsettings({"get", kSchema, "custom-keybindings"}); }
  static std::string EntryKey(const std::string& path, const char* key) {
    return Gsettings({"get", std::string(kSchema) + ".custom-keybinding:" + path, key});
  }

  // One start of the program: both keys, as the window asks for them (a
  // refused one is asked for again at the end of setting up).
  std::pair<bool, bool> Start(std::string* notice = nullptr) {
    GnomeKeybindingHotKeys hot_keys(kProgram, record_);
    TfisHotKey f12(hot_keys), q(hot_keys);
    for (auto [component, key] : {std::pair{&f12, kCtrlF12}, std::pair{&q, kCtrlQ}}) {
      component->SetKey(key);
      component->Loaded();
    }
    if (notice != nullptr) *notice = hot_keys.Notice();
    return {f12.IsRegistered(), q.IsRegistered()};
  }

  static inline TempFolder* root_ = nullptr;
  static inline int test_number_ = 0;
  fs::path record_;
};

TEST_F(GnomeKeybindingTest, FirstStartAppendsBothBesideTheUsersOwnAndLaterStartsAddNothing) {
  std::string notice;
  EXPECT_EQ(Start(&notice), std::make_pair(true, true));
  EXPECT_EQ(notice, "");
  EXPECT_EQ(Listed(), ListedText({kUsers, kOursF12, kOursQ}));
  EXPECT_EQ(EntryKey(kUsers, "command"), "'foot'\n");
  const struct {
    const std::string& path;
    const char* binding;
  } ours[] = {{kOursF12, "'<Control>F12'\n"}, {kOursQ, "'<Control>q'\n"}};
  for (const auto& entry : ours) {
    SCOPED_TRACE(entry.path);
    EXPECT_EQ(EntryKey(entry.path, "binding"), entry.binding);
    // GVariant text of the command: its single quotes come back escaped.
    EXPECT_EQ(EntryKey(entry.path, "command"),
              "\"'/opt/velnor'\\\\''s apps/dic_velnor' --lookup-selection\"\n");
  }
  EXPECT_EQ(Contents(record_), kOursF12 + "\n" + kOursQ + "\n");

  for (int start = 2; start <= 3; ++start) {
    SCOPED_TRACE(start);
    EXPECT_EQ(Start(), std::make_pair(true, true));
    EXPECT_EQ(Listed(), ListedText({kUsers, kOursF12, kOursQ}));
  }
}

TEST_F(GnomeKeybindingTest, AShortcutTheUserRemovedStaysRemovedAndTheNoticeSaysHowToBindIt) {
  ASSERT_EQ(Start(), std::make_pair(true, true));
  SetList({kOursF12, kUsers});  // Ctrl+Q's removed, the rest reordered

  std::string notice;
  EXPECT_EQ(Start(&notice), std::make_pair(true, false));
  EXPECT_EQ(Listed(), ListedText({kOursF12, kUsers}));
  EXPECT_EQ(notice,
            std::string("Ctrl+Q is not bound: its GNOME custom shortcut was removed. To bind it "
                        "again, add a custom shortcut in Settings, Keyboard that runs:\n") +
                kCommand + "\n");

  SetList({});  // all gone, the user's own too
  EXPECT_EQ(Start(&notice), std::make_pair(false, false));
  EXPECT_EQ(Listed(), ListedText({}));
  EXPECT_NE(notice.find("Ctrl+F12 and Ctrl+Q are not bound"), std::string::npos) << notice;
}

TEST_F(GnomeKeybindingTest, AKeyTheUserBoundToAnotherCommandIsLeftToThem) {
  SetEntry(kUsers, "quit", "<Primary>q", "xkill");
  std::string notice;
  EXPECT_EQ(Start(&notice), std::make_pair(true, false));
  EXPECT_EQ(notice, "");  // the window says the key is in use
  EXPECT_EQ(Listed(), ListedText({kUsers, kOursF12}));
  EXPECT_EQ(EntryKey(kUsers, "command"), "'xkill'\n");
}

TEST_F(GnomeKeybindingTest, TheUsersOwnEntryForOurCommandIsNotDuplicated) {
  SetEntry(kUsers, "look up", "<Control>q", kCommand);
  EXPECT_EQ(Start(), std::make_pair(true, true));
  EXPECT_EQ(Listed(), ListedText({kUsers, kOursF12}));
}

TEST_F(GnomeKeybindingTest, AKeyChangedWhileRunningGivesTheOldOneBackToTheDesktop) {
  const std::string ours_alt_d = kFolder + "velnor-dictionary-control-alt-d/";
  GnomeKeybindingHotKeys hot_keys(kProgram, record_);
  TfisHotKey f12(hot_keys), q(hot_keys);
  f12.SetKey(kCtrlF12);
  q.SetKey(kCtrlQ);
  ASSERT_EQ(Listed(), ListedText({kUsers, kOursF12, kOursQ}));

  q.SetKey(kShortCutCtrl | kShortCutAlt | 'D');
  EXPECT_TRUE(q.IsRegistered());
  EXPECT_EQ(Listed(), ListedText({kUsers, kOursF12, ours_alt_d}));
  EXPECT_EQ(EntryKey(ours_alt_d, "binding"), "'<Control><Alt>d'\n");
  EXPECT_EQ(EntryKey(kOursQ, "binding"), "''\n");
  EXPECT_EQ(Contents(record_), kOursF12 + "\n" + ours_alt_d + "\n");

  // Chosen again, it is ours again, not taken for one the user removed.
  q.SetKey(kCtrlQ);
  EXPECT_TRUE(q.IsRegistered());
  EXPECT_EQ(Listed(), ListedText({kUsers, kOursF12, kOursQ}));

  // Two keys traded: both stay bound.
  f12.SetEnabled(false);
  q.SetEnabled(false);
  f12.SetKey(kCtrlQ);
  q.SetKey(kCtrlF12);
  f12.SetEnabled(true);
  q.SetEnabled(true);
  EXPECT_TRUE(f12.IsRegistered());
  EXPECT_TRUE(q.IsRegistered());
  EXPECT_EQ(Listed(), ListedText({kUsers, kOursQ, kOursF12}));
}

TEST_F(GnomeKeybindingTest, AKeyTurnedOffLosesOnlyOurShortcutWhileRunningOrAtTheNextStart) {
  {
    GnomeKeybindingHotKeys hot_keys(kProgram, record_);
    TfisHotKey f12(hot_keys), q(hot_keys);
    f12.SetKey(kCtrlF12);
    q.SetKey(kCtrlQ);
    ASSERT_EQ(Listed(), ListedText({kUsers, kOursF12, kOursQ}));

    // Ctrl+Q turned off, as the window does it.
    q.SetEnabled(false);
    q.SetKey(0);
    hot_keys.ForgetHotKey(&q);
    hot_keys.ForgetOtherHotKeys();
    EXPECT_EQ(Listed(), ListedText({kUsers, kOursF12}));
    EXPECT_EQ(EntryKey(kOursQ, "binding"), "''\n");
    EXPECT_EQ(Contents(record_), kOursF12 + "\n");
    EXPECT_EQ(hot_keys.Notice(), "");
  }
  ASSERT_EQ(Start(), std::make_pair(true, true));  // on again: added again
  ASSERT_EQ(Listed(), ListedText({kUsers, kOursF12, kOursQ}));

  // Turned off in the file while the program was not running: a start that
  // asks for Ctrl+F12 alone gives Ctrl+Q's shortcut back; the user's stays.
  GnomeKeybindingHotKeys hot_keys(kProgram, record_);
  TfisHotKey f12(hot_keys), off(hot_keys);
  f12.SetKey(kCtrlF12);
  off.Loaded();
  hot_keys.ForgetHotKey(&off);
  hot_keys.ForgetOtherHotKeys();
  EXPECT_TRUE(f12.IsRegistered());
  EXPECT_EQ(Listed(), ListedText({kUsers, kOursF12}));
  EXPECT_EQ(EntryKey(kUsers, "command"), "'foot'\n");
  EXPECT_EQ(Contents(record_), kOursF12 + "\n");
}

// gnome-settings-daemon hands the command to g_app_info_create_from_commandline
// and launches that: done here the same way, with a stand-in for the program
// in a folder whose name has '%' (and a quote and a space).
TEST_F(GnomeKeybindingTest, TheCommandGnomeRunsOnTheKeyStartsTheProgramInAFolderWithAPercentSign) {
  const fs::path folder = root_->path() / "100% it's/a%b";
  fs::create_directories(folder);
  const fs::path ran = root_->path() / "ran";
  const fs::path program = folder / "dic_velnor";
  {
    std::ofstream script(program);
    script << "#!/bin/sh\nprintf '%s|%s' \"$0\" \"$*\" > '" << ran.string() << "'\n";
  }
  fs::permissions(program, fs::perms::owner_all);
  GnomeKeybindingHotKeys hot_keys(program.string(), record_);
  TfisHotKey q(hot_keys);
  q.SetKey(kCtrlQ);
  ASSERT_TRUE(q.IsRegistered());

  std::unique_ptr<GSettings, decltype(&g_object_unref)> entry(
      g_settings_new_with_path((std::string(kSchema) + ".custom-keybinding").c_str(),
                               kOursQ.c_str()),
      g_object_unref);
  gchar* command = g_settings_get_string(entry.get(), "command");
  GError* error = nullptr;
  GAppInfo* app =
      g_app_info_create_from_commandline(command, nullptr, G_APP_INFO_CREATE_NONE, &error);
  ASSERT_NE(app, nullptr) << command << ": " << error->message;
  EXPECT_TRUE(g_app_info_launch(app, nullptr, nullptr, &error))
      << command << ": " << (error != nullptr ? error->message : "");
  g_object_unref(app);
  for (int i = 0; i < 200 && !fs::exists(ran); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(Contents(ran), program.string() + "|--lookup-selection") << "GNOME ran: " << command;
  g_free(command);
}

// Our entry as an earlier version wrote it, with the '%' as it is, is mended;
// an entry of ours the user edited is theirs and stays.
TEST_F(GnomeKeybindingTest, OurEntryWithTheCommandOfEarlierVersionsIsMended) {
  constexpr char kPercentProgram[] = "/opt/100% apps/dic_velnor";
  SetList({kUsers, kOursF12, kOursQ});
  SetEntry(kOursF12, "velnor", "<Control>F12", "'/opt/100% apps/dic_velnor' --lookup-selection");
  SetEntry(kOursQ, "mine", "<Control>q", "'/opt/100% apps/dic_velnor' --lookup-selection -v");
  std::ofstream(record_) << kOursF12 << "\n" << kOursQ << "\n";
  GnomeKeybindingHotKeys hot_keys(kPercentProgram, record_);
  TfisHotKey f12(hot_keys), q(hot_keys);
  f12.SetKey(kCtrlF12);
  q.SetKey(kCtrlQ);
  EXPECT_TRUE(f12.IsRegistered());
  EXPECT_EQ(Listed(), ListedText({kUsers, kOursF12, kOursQ}));
  EXPECT_EQ(EntryKey(kOursF12, "command"), "\"'/opt/100%% apps/dic_velnor' --lookup-selection\"\n");
  EXPECT_EQ(EntryKey(kOursQ, "command"), "\"'/opt/100% apps/dic_velnor' --lookup-selection -v\"\n");
}

}  // namespace
}  // namespace velnor::testing
