// A hot key over another program: the captured word arrives in the word box
// trimmed and is looked up, or the earlier word again, or the help.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <optional>
#include <string>

#include "display/help_text.h"
#include "support/dictionary_fixture.h"
#include "ui/fake_desktop_input.h"
#include "ui/form_fixture.h"

namespace velnor::testing {
namespace {

constexpr std::uint8_t kF12 = 0x7B;
constexpr std::uint8_t kQ = 0x51;

class CaptureHandlerTest : public FormTest {
 protected:
  void OpenWith(FakeSelection selection, QString earlier_word = {}) {
    desktop_.selection = std::move(selection);
    Open(ExampleEntries(), desktop_.Make());
    form_->EdtWord->setText(earlier_word);
    form_->SetDeAppActive();  // the user is in another program
  }
  bool Press(std::uint8_t virtual_key) {
    const bool held = desktop_.hot_keys->Press(MOD_CONTROL, virtual_key);
    QCoreApplication::processEvents();
    return held;
  }
  bool ShowsHelp() const { return form_->CurrentEntry() == TDicWord{"", std::string(HelpText)}; }

  FakeDesktop desktop_;
};

struct CaptureCase {
  const char* name;
  FakeSelection selection;
  QString earlier_word;
  QString box_after;   // empty: the help is shown
  const char* typed;   // the keys that reached the program in front
};

TEST_F(CaptureHandlerTest, EachHotKeyLooksUpWhatWasSelectedOrTheEarlierWordOrShowsHelp) {
  const CaptureCase cases[] = {
      {"primary, trimmed", {true, false, " \tabbot\r\n", std::nullopt}, "aback", "abbot", ""},
      {"copy keys, trimmed", {false, false, std::nullopt, "\x01 abbey  "}, "", "abbey", "^c"},
      {"copy keys, a capital", {false, false, std::nullopt, "Abase"}, "", "abase", "^c"},
      {"nothing, earlier word", {false, false, std::nullopt, std::nullopt}, "abate", "abate",
       "^c^[45]^c"},
      {"nothing, empty box", {false, false, std::nullopt, std::nullopt}, "", "", "^c^[45]^c"},
      {"spaces only", {false, false, std::nullopt, "   "}, "abate", "", "^c"},
      {"terminal, nothing selected", {false, true, std::nullopt, "abbey"}, "abandon", "abandon", ""},
      {"terminal, a word selected", {true, true, "abbot", std::nullopt}, "", "abbot", ""},
  };
  for (const std::uint8_t key : {kF12, kQ}) {
    for (const CaptureCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (key == kQ ? " with Ctrl+Q" : " with Ctrl+F12"));
      OpenWith(c.selection, c.earlier_word);
      const int history_before = form_->CbmHistory->count();
      ASSERT_TRUE(Press(key));

      EXPECT_TRUE(form_->ShowMainForm());
      EXPECT_EQ(desktop_.focus->asked, std::vector<std::uintptr_t>{form_->winId()});
      EXPECT_EQ(desktop_.keys->typed, c.typed);
      EXPECT_EQ(desktop_.capture->clipboard, "earlier clipboard");
      EXPECT_EQ(form_->EdtWord->text(), c.box_after);
      if (c.box_after.isEmpty()) {
        EXPECT_TRUE(ShowsHelp());
        EXPECT_EQ(form_->CbmHistory->count(), history_before);
      } else {
        EXPECT_EQ(QString::fromStdString(form_->CurrentEntry().Word), c.box_after);
        ASSERT_EQ(form_->CbmHistory->count(), history_before + 1);
        EXPECT_EQ(form_->CbmHistory->itemText(0), c.box_after);
      }
      form_.reset();
    }
  }
}

// Where the selection comes with the focus, the window is brought forward
// before the read; elsewhere the read comes first, while the program in
// front still has the focus.
TEST_F(CaptureHandlerTest, TheWindowComesForwardBeforeTheReadOnlyWhereTheSelectionNeedsIt) {
  struct Case {
    const char* name;
    FakeSelection selection;
    int focus_asks_at_read;
    QString box_after;
    const char* typed;
  } const cases[] = {
      {"read with our focus", {true, false, "abbot", std::nullopt, true}, 1, "abbot", ""},
      {"read with our focus, nothing there", {true, false, std::nullopt, "abbey", true}, 1,
       "abandon", ""},
      {"read before", {true, false, "abbot", std::nullopt, false}, 0, "abbot", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenWith(c.selection, "abandon");
    ASSERT_TRUE(Press(kQ));
    EXPECT_EQ(desktop_.capture->focus_asks_at_read, c.focus_asks_at_read);
    EXPECT_EQ(desktop_.capture->expected_focus, c.selection.with_our_focus);
    EXPECT_EQ(desktop_.focus->asked, std::vector<std::uintptr_t>{form_->winId()});
    EXPECT_TRUE(form_->ShowMainForm());
    EXPECT_EQ(desktop_.keys->typed, c.typed);
    EXPECT_EQ(form_->EdtWord->text(), c.box_after);
    form_.reset();
  }
}

TEST_F(CaptureHandlerTest, AHotKeyOverOurOwnWindowLooksUpItsWordAgainAndNeverHides) {
  for (const std::uint8_t key : {kF12, kQ}) {
    SCOPED_TRACE(key == kQ ? "Ctrl+Q" : "Ctrl+F12");
    desktop_.selection = {false, false, std::nullopt, "abbot"};
    Open(ExampleEntries(), desktop_.Make());
    ASSERT_TRUE(form_->isActiveWindow());
    form_->EdtWord->setText(" abbey ");
    ASSERT_TRUE(Press(key));
    EXPECT_TRUE(form_->ShowMainForm());
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(desktop_.keys->typed, "");  // nothing typed into our own box
    EXPECT_EQ(form_->EdtWord->text(), "abbey");
    EXPECT_EQ(form_->CurrentEntry(), (TDicWord{"abbey", "m6"}));
    form_.reset();
  }
}

TEST_F(CaptureHandlerTest, TheDesktopsWordOnTheWindowInFrontOutweighsTheToolkitsLateOne) {
  // The user has just moved to another program; the toolkit still counts our
  // window as active.
  desktop_.selection = {false, false, std::nullopt, "abbot"};
  Open(ExampleEntries(), desktop_.Make());
  ASSERT_TRUE(form_->isActiveWindow());
  desktop_.focus->in_front = false;
  form_->EdtWord->setText("abbey");
  ASSERT_TRUE(Press(kQ));
  EXPECT_EQ(desktop_.keys->typed, "^c");
  EXPECT_EQ(form_->EdtWord->text(), "abbot");
}

TEST_F(CaptureHandlerTest, ASecondPressJustAfterACaptureKeepsTheWindowAndTheWord) {
  OpenWith({false, false, std::nullopt, "abbot"});
  ASSERT_TRUE(Press(kQ));
  ASSERT_EQ(desktop_.keys->typed, "^c");
  // Before the window manager has given the window the focus.
  form_->clearFocus();
  ASSERT_TRUE(Press(kF12));
  EXPECT_EQ(desktop_.keys->typed, "^c");
  EXPECT_TRUE(form_->ShowMainForm());
  EXPECT_EQ(form_->EdtWord->text(), "abbot");
  EXPECT_EQ(History(), QStringList{"abbot"});
}

TEST_F(CaptureHandlerTest, AHotKeyAnotherProgramHoldsIsToldOfAndTheOtherStillWorks) {
  desktop_.selection = {true, false, "abbot", std::nullopt};
  FakeDesktop& desktop = desktop_;
  DesktopInput input = desktop.Make();
  desktop.hot_keys->taken = {kQ};
  Open(ExampleEntries(), std::move(input));
  form_->SetDeAppActive();  // the user is in another program

  EXPECT_FALSE(form_->fisHotKey2->IsRegistered());
  EXPECT_TRUE(form_->fisHotKey1->IsRegistered());
  EXPECT_EQ(form_->TrayToolTip(),
            "velnor Dictionary\nCtrl+Q is in use by another program; Ctrl+F12 still works");
  EXPECT_FALSE(Press(kQ));
  ASSERT_TRUE(Press(kF12));
  EXPECT_EQ(form_->EdtWord->text(), "abbot");
}

TEST_F(CaptureHandlerTest, ADesktopThatBindsNoKeysSaysHowToBindThemInPlaceOfTheInUseNotice) {
  FakeDesktop& desktop = desktop_;
  DesktopInput input = desktop.Make();
  desktop.hot_keys->taken = {kF12, kQ};
  desktop.hot_keys->notice = "The hot keys are not bound: add\nbindsym Ctrl+q exec x\n";
  Open(ExampleEntries(), std::move(input));

  EXPECT_EQ(form_->TrayToolTip(),
            "velnor Dictionary\nThe hot keys are not bound: add\nbindsym Ctrl+q exec x");
}

TEST_F(CaptureHandlerTest, TheTooltipNamesTheProgramWhenBothHotKeysAreOurs) {
  OpenWith({});
  EXPECT_TRUE(form_->fisHotKey1->IsRegistered());
  EXPECT_TRUE(form_->fisHotKey2->IsRegistered());
  EXPECT_EQ(form_->TrayToolTip(), "velnor Dictionary");
}

}  // namespace
}  // namespace velnor::testing
