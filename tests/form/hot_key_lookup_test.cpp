// A hot key's press over another program, over our own window, and during a
// capture, on fake desktop services.
#include "form/hot_key_lookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "display/help_text.h"
#include "form/form_fakes.h"
#include "input/send_key.h"
#include "support/dictionary_fixture.h"
#include "support/temp_folder.h"

namespace velnor::testing {
namespace {

// The keys that reached the program in front: "^c" for Ctrl+C.
class FakeKeys : public KeystrokePlayer {
 public:
  // One string for all keys keeps their order, and a test can compare a whole sequence at once.
  // Nothing resets it, so it covers all presses made in a test.
  std::string typed;
  void ActivateWindowByTitle(std::string_view) override {}
  void ModifierDown(ScriptModifier m) override {
    // Ctrl is the one modifier that leaves a trace, and its release leaves none: Ctrl with the
    // named key 45 is recorded as "^[45]".
    if (m == ScriptModifier::Ctrl) typed += '^';
  }
  void ModifierUp(ScriptModifier) override {}
  void TapNamedKey(std::uint8_t key) override { typed += "[" + std::to_string(key) + "]"; }
  void TapCharacter(unsigned char c) override { typed += static_cast<char>(c); }
  void WaitMilliseconds(int) override {}
};

// What the user selected, and where.
struct Selection {
  // When this is false the primary selection is left unread, and the copy keys are tried instead.
  bool focused_owns_primary = false;
  // Stops the copy keys: a terminal with nothing selected gets no keystroke, even if `copied`
  // holds a text.
  bool terminal = false;
  std::optional<std::string> primary;
  // What the program copies when Ctrl+C reaches it.
  std::optional<std::string> copied;
  // A desktop that gives the selection only with our focus.
  bool with_our_focus = false;
};

class FakeCapture : public CaptureDesktop {
 public:
  // The arguments are kept by reference, so the fake sees keys and focus requests as they happen;
  // all three objects have to outlive it.
  FakeCapture(const Selection& selection, const FakeKeys& keys, const int& focus_asks)
      : selection_(selection), keys_(keys), focus_asks_(focus_asks) {}
  int grabs_released = 0;
  // How often the focus had been asked for when the selection was read.
  int focus_asks_at_read = -1;
  // Runs while the clipboard is awaited, as a press dispatched then would.
  std::function<void()> while_waiting;

  // This answer and the next are opposites here: a desktop that needs our focus for reading cannot
  // type copy keys into the other program.
  bool ReadsSelectionWithOurFocus() const override { return selection_.with_our_focus; }
  bool CanTypeCopyKeys() const override { return !selection_.with_our_focus; }
  void ReleaseKeyboardGrab() override { ++grabs_released; }
  bool FocusedProgramOwnsPrimary() override { return selection_.focused_owns_primary; }
  bool FocusedProgramIsTerminal() override { return selection_.terminal; }
  void WaitForKeysReleased(int) override {}
  std::optional<std::string> ReadPrimary(int) override {
    // Copies the running count at the moment of reading: 0 means the selection was read before the
    // focus was asked for, 1 means after.
    focus_asks_at_read = focus_asks_;
    return selection_.primary;
  }
  void SaveClipboard() override {}
  void ClearClipboard() override {}
  std::optional<std::string> WaitForClipboardText(int) override {
    // The handler is taken out before it runs, so a nested call that got this far would not start
    // it again.
    if (auto handler = std::exchange(while_waiting, nullptr)) handler();
    // The clipboard stays empty until Ctrl+C has been typed, so a `copied` text cannot turn up
    // without the keystroke.
    if (keys_.typed.find("^c") == std::string::npos) return std::nullopt;
    return selection_.copied;
  }
  void RestoreClipboard() override {}

 private:
  const Selection& selection_;
  const FakeKeys& keys_;
  const int& focus_asks_;
};

class FakeFocus : public HotKeyLookup::Window {
 public:
  bool has_focus = false;
  int focus_asks = 0;
  int keyboard_moves = 0;
  bool HasFocus() const override { return has_focus; }
  // Asking is merely counted and has_focus stays as it was, like a window manager that has not
  // answered yet. A test that wants the focus sets it itself.
  void TakeFocus() override { ++focus_asks; }
  void KeyboardMoved() override { ++keyboard_moves; }
};

// The declaration order matters: desktop holds references to selection, keys and the counter in
// focus, capture is built on desktop and send_key, and lookup on the four objects it joins.
struct Rig {
  explicit Rig(Selection s, const std::string& box = {}) : selection(std::move(s)) {
    view.form = &form;
    view.box = box;
    WriteDictionary(folder, ExampleEntries());
    form.OpenDictionary(folder.path());
  }

  TempFolder folder;
  Selection selection;
  FakeView view;
  FakeWindow window;
  FormState form{view, window};
  FakeKeys keys;
  TSendKey send_key{keys};
  FakeFocus focus;
  FakeCapture desktop{selection, keys, focus.focus_asks};
  SelectionCapture capture{desktop, send_key};
  HotKeyLookup lookup{form, focus, desktop, capture};
};

const TDicWord kHelp{"", std::string(HelpText)};

// The typed column shows how far the copying went. Ctrl+C is enough when a text arrives, giving
// "^c"; when none does, named key 45 with Ctrl and a second Ctrl+C follow, giving "^c^[45]^c",
// before the box's word is used.
TEST(HotKeyLookupTest, APressOverAnotherProgramLooksUpWhatWasSelectedOrTheBoxsWordOrShowsHelp) {
  struct Case {
    const char* name;
    Selection selection;
    const char* box_before;
    TDicWord shown;
    const char* typed;
    int focus_asks_at_read;  // -1: the primary selection was not read
  } const cases[] = {
      {"primary, trimmed", {true, false, " \tabbot\r\n", std::nullopt}, "aback", {"abbot", "m7"},
       "", 0},
      {"copy keys, trimmed", {false, false, std::nullopt, "\x01 abbey  "}, "", {"abbey", "m6"},
       "^c", -1},
      {"nothing: the box's word", {false, false, std::nullopt, std::nullopt}, "abate",
       {"abate", "m5"}, "^c^[45]^c", -1},
      {"nothing over an empty box", {false, false, std::nullopt, std::nullopt}, "", kHelp,
       "^c^[45]^c", -1},
      {"a terminal, nothing selected", {false, true, std::nullopt, "abbey"}, "abandon",
       {"abandon", "m3"}, "", -1},
      {"read with our focus", {true, false, "abbot", std::nullopt, true}, "", {"abbot", "m7"}, "",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(c.selection, c.box_before);
    rig.form.Hide();  // the user is in another program
    rig.lookup.Pressed();
    EXPECT_TRUE(rig.form.ShowMainForm());
    // Every path asks for the focus exactly once, also where it had to be asked for before the
    // read.
    EXPECT_EQ(rig.focus.focus_asks, 1);
    EXPECT_EQ(rig.keys.typed, c.typed);
    EXPECT_EQ(rig.desktop.focus_asks_at_read, c.focus_asks_at_read);
    EXPECT_EQ(rig.form.CurrentEntry(), c.shown);
    EXPECT_EQ(rig.view.box, c.shown.Word);
    EXPECT_EQ(rig.view.history, c.shown.Word.empty() ? Words{} : Words{c.shown.Word});
    EXPECT_GE(rig.focus.keyboard_moves, 1);
  }
}

TEST(HotKeyLookupTest, APressOverOurOwnWindowLooksItsWordUpAgainTypingNothing) {
  // The text to copy differs from the box's word, so ending on "abbey" proves that the box was
  // used.
  Rig rig({false, false, std::nullopt, "abbot"}, " abbey ");
  rig.focus.has_focus = true;
  rig.lookup.Pressed();
  EXPECT_EQ(rig.keys.typed, "");
  // The keyboard grab is released even though no selection is captured.
  EXPECT_EQ(rig.desktop.grabs_released, 1);
  EXPECT_EQ(rig.focus.focus_asks, 1);
  EXPECT_TRUE(rig.form.ShowMainForm());
  EXPECT_EQ(rig.form.CurrentEntry(), (TDicWord{"abbey", "m6"}));

  // Hidden, the focus it last had does not make a press its own.
  rig.form.Hide();
  // has_focus is still true here, yet the hidden form makes this an ordinary capture, which types
  // Ctrl+C and finds "abbot".
  rig.lookup.Pressed();
  EXPECT_EQ(rig.keys.typed, "^c");
  EXPECT_EQ(rig.form.CurrentEntry(), (TDicWord{"abbot", "m7"}));
}

TEST(HotKeyLookupTest, ASecondPressJustAfterACaptureCountsAsOneOverOurWindow) {
  Rig rig({false, false, std::nullopt, "abbot"});
  rig.form.Hide();
  rig.lookup.Pressed();
  ASSERT_EQ(rig.keys.typed, "^c");
  // The window manager has not given the window the focus yet.
  rig.lookup.Pressed();
  // A second capture would have made this "^c^c". FakeFocus still reports no focus, so the lookup
  // has to know by other means that its window was just brought up.
  EXPECT_EQ(rig.keys.typed, "^c");
  EXPECT_TRUE(rig.form.ShowMainForm());
  EXPECT_EQ(rig.view.box, "abbot");
  // The second press looks "abbot" up again, and a repeat in a row is not listed twice.
  EXPECT_EQ(rig.view.history, Words{"abbot"});
}

TEST(HotKeyLookupTest, APressDuringACaptureDoesNothing) {
  Rig rig({false, false, std::nullopt, "abbey"});
  rig.form.Hide();
  // The inner press comes while the outer one awaits the clipboard, after Ctrl+C was typed but
  // before any word is known.
  rig.desktop.while_waiting = [&rig] { rig.lookup.Pressed(); };
  rig.lookup.Pressed();
  EXPECT_EQ(rig.keys.typed, "^c") << "one capture, one copy";
  // The inner press returns without asking for the focus; the one request belongs to the outer
  // press.
  EXPECT_EQ(rig.focus.focus_asks, 1);
  EXPECT_EQ(rig.view.history, Words{"abbey"});
  EXPECT_EQ(rig.form.CurrentEntry(), (TDicWord{"abbey", "m6"}));
}

}  // namespace
}  // namespace velnor::testing
