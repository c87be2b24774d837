// The Preferences window's changes on a running window: hot keys given back
// and claimed at once, what is said beside them, a folder without a
// dictionary refused, and each change saved.
#include <QCoreApplication>
#include <QLineEdit>
#include <QSystemTrayIcon>
#include <QTest>
#include <filesystem>

#include "app/settings_file.h"
#include "support/dictionary_fixture.h"
#include "ui/fake_desktop_input.h"
#include "ui/form_fixture.h"
#include "ui/preferences.h"
#include "ui/preferences_window.h"

namespace velnor::testing {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kCtrlAlt = MOD_CONTROL | MOD_ALT;

class PreferencesTest : public FormTest {
 protected:
  void SetUp() override {
    Open(ExampleEntries(), desktop_.Make());
    preferences_ = std::make_unique<Preferences>(
        *form_, Preferences::Start{SettingsFile(), Settings{}, folder_.path(), {},
                                   [](std::string_view) { return std::optional<std::string>(); }});
  }
  void TearDown() override {
    preferences_.reset();
    FormTest::TearDown();
  }
  fs::path SettingsFile() const { return home_.path() / "velnor-dictionary.conf"; }
  Settings Saved() const {
    return ReadSettings(LoadSettingsFile(SettingsFile()), "f", [](std::string_view) {
             return std::optional<std::string>();
           }).settings;
  }
  bool Holds(unsigned modifiers, std::uint8_t key) const {
    return desktop_.hot_keys->held.count({modifiers, key}) != 0;
  }

  TempFolder home_;
  FakeDesktop desktop_;
  std::unique_ptr<Preferences> preferences_;
};

TEST_F(PreferencesTest, ARecordedKeyIsClaimedAtOnceTheOldOneGivenBackAndBothSaved) {
  ASSERT_TRUE(Holds(MOD_CONTROL, 'Q'));
  EXPECT_EQ(preferences_->ChangeHotKey(2, QStringLiteral("Ctrl+Alt+D")), "");
  EXPECT_FALSE(Holds(MOD_CONTROL, 'Q'));
  EXPECT_TRUE(Holds(kCtrlAlt, 'D'));
  EXPECT_TRUE(Holds(MOD_CONTROL, 0x7B));
  EXPECT_EQ(preferences_->HotKeyState(2), "works");
  EXPECT_EQ(Saved(), (Settings{kDefaultLookUp1, kShortCutCtrl | kShortCutAlt | 'D', ""}));

  // The new key does what the old one did.
  desktop_.selection = {true, false, "abbot", std::nullopt};
  form_->SetDeAppActive();
  ASSERT_TRUE(desktop_.hot_keys->Press(kCtrlAlt, 'D'));
  QCoreApplication::processEvents();
  EXPECT_EQ(form_->EdtWord->text(), "abbot");

  // What the desktop kept of the old key beyond the run goes too.
  using Kept = std::set<std::pair<unsigned, std::uint8_t>>;
  EXPECT_EQ(desktop_.hot_keys->kept, (Kept{{MOD_CONTROL, 0x7B}, {kCtrlAlt, 'D'}}));

  preferences_->TurnOffHotKey(1);
  EXPECT_FALSE(Holds(MOD_CONTROL, 0x7B));
  EXPECT_EQ(preferences_->HotKeyState(1), "off");
  EXPECT_EQ(Saved().look_up1, 0);
  EXPECT_EQ(desktop_.hot_keys->kept, (Kept{{kCtrlAlt, 'D'}}));
}

TEST_F(PreferencesTest, AKeyAnotherProgramHoldsIsSaidBesideItAndInTheTooltip) {
  desktop_.hot_keys->taken = {'K'};
  EXPECT_EQ(preferences_->ChangeHotKey(1, QStringLiteral("Ctrl+K")), "");
  EXPECT_EQ(preferences_->HotKeyState(1), "in use by another program");
  EXPECT_EQ(preferences_->HotKeyState(2), "works");
  EXPECT_EQ(form_->TrayToolTip(),
            "velnor Dictionary\nCtrl+K is in use by another program; Ctrl+Q still works");
  EXPECT_FALSE(Holds(MOD_CONTROL, 0x7B));
}

// A desktop that lets programs claim no keys, and says how to bind them.
class PreferencesWithoutHotKeysTest : public PreferencesTest {
 protected:
  void SetUp() override {
    DesktopInput input = desktop_.Make();
    desktop_.hot_keys->taken = {0x7B, 'Q'};
    desktop_.hot_keys->notice = "Ctrl+F12 and Ctrl+Q are not bound: add\nbindsym Ctrl+q exec x\n";
    Open(ExampleEntries(), std::move(input));
    preferences_ = std::make_unique<Preferences>(
        *form_, Preferences::Start{SettingsFile(), Settings{}, folder_.path(), {},
                                   [](std::string_view) { return std::optional<std::string>(); }});
  }
};

TEST_F(PreferencesWithoutHotKeysTest, TheAdviceIsSaidOnceNotBesideEachKey) {
  for (int which : {1, 2}) {
    EXPECT_EQ(preferences_->HotKeyState(which), "not bound (see below)") << which;
    EXPECT_EQ(preferences_->HotKeyState(which).indexOf("bindsym"), -1) << which;
  }
  EXPECT_EQ(preferences_->HotKeyAdvice(),
            "Ctrl+F12 and Ctrl+Q are not bound: add\nbindsym Ctrl+q exec x");
}

TEST_F(PreferencesTest, AKeyThatCannotBeUsedChangesNothingAndWritesNothing) {
  for (const char* text : {"Ctrl+Home", "Q", "Meta+Q", "Ctrl+F12"}) {
    EXPECT_NE(preferences_->ChangeHotKey(2, QString::fromUtf8(text)), "") << text;
    EXPECT_TRUE(Holds(MOD_CONTROL, 'Q')) << text;
    EXPECT_EQ(preferences_->Current(), Settings{}) << text;
  }
  EXPECT_FALSE(fs::exists(SettingsFile()));
}

TEST_F(PreferencesTest, WhileAKeyIsRecordedOurHotKeysAreReleased) {
  preferences_->SuspendHotKeys(true);
  EXPECT_TRUE(desktop_.hot_keys->held.empty());
  preferences_->SuspendHotKeys(false);
  EXPECT_TRUE(Holds(MOD_CONTROL, 'Q'));
  EXPECT_TRUE(Holds(MOD_CONTROL, 0x7B));
  EXPECT_FALSE(fs::exists(SettingsFile()));
}

TEST_F(PreferencesTest, AFolderIsTakenOnlyWithADictionaryInIt) {
  TempFolder other;
  EXPECT_NE(preferences_->ChangeFolder(QString::fromStdString(other.path().string())), "");
  EXPECT_NE(preferences_->ChangeFolder(QStringLiteral("relative/dict")), "");
  EXPECT_EQ(preferences_->Current().folder, "");
  EXPECT_FALSE(fs::exists(SettingsFile()));

  WriteDictionary(other, {{"zyzzyva", "m1"}});
  EXPECT_EQ(preferences_->ChangeFolder(QString::fromStdString(other.path().string())), "");
  EXPECT_EQ(Saved().folder, other.path().string());
  form_->EdtWord->setText(QStringLiteral("zyzzyva"));
  form_->LookUpEditText();
  EXPECT_EQ(form_->CurrentEntry(), (TDicWord{"zyzzyva", "m1"}));

  // Back to the program's own.
  EXPECT_EQ(preferences_->ChangeFolder({}), "");
  EXPECT_EQ(Saved().folder, "");
  form_->EdtWord->setText(QStringLiteral("abbot"));
  form_->LookUpEditText();
  EXPECT_EQ(form_->CurrentEntry().Word, "abbot");
}

TEST_F(PreferencesTest, EscapeClosesTheWindowWhereverTheFocusIs) {
  PreferencesWindow window(*preferences_, nullptr);
  for (bool in_folder_box : {false, true}) {
    window.show();
    QWidget* target = &window;
    if (in_folder_box) target = window.findChild<QLineEdit*>();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible()) << (in_folder_box ? "from the folder box" : "");
  }
}

}  // namespace
}  // namespace velnor::testing
