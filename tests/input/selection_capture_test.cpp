#include "input/selection_capture.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "recording_player.h"

namespace velnor {
namespace {

using Calls = std::vector<std::string>;
using Text = std::optional<std::string>;

// A desktop with a clipboard and a program in front.  Its steps are written
// down in the player's list, so that keys and steps show in one order.
class FakeDesktop : public CaptureDesktop {
 public:
  // Keeps a reference to the player, which must therefore outlive this desktop.
  explicit FakeDesktop(RecordingPlayer& log) : log_(log) {}

  bool owns_primary = false;
  bool terminal = false;
  bool can_type = true;
  bool saves = true;  // whether SaveClipboard can keep the clipboard
  Text primary;
  // Starts with a recognisable text, so that a test can tell an untouched or restored clipboard
  // from one left cleared or overwritten.
  std::string clipboard = "the user's clipboard";
  // What each WaitForClipboardText finds, in turn; nothing once used up.
  std::deque<Text> copies;
  // Runs inside the next WaitForClipboardText, as an event handled there.
  std::function<void()> during_next_clipboard_wait;

  bool CanTypeCopyKeys() const override { return can_type; }
  void ReleaseKeyboardGrab() override { log_.Record("release grab"); }
  bool FocusedProgramOwnsPrimary() override {
    log_.Record("owns primary?");
    return owns_primary;
  }
  bool FocusedProgramIsTerminal() override {
    log_.Record("terminal?");
    return terminal;
  }
  bool terminal_ctrl_insert = false;
  bool TerminalsCopyWithCtrlInsert() const override { return terminal_ctrl_insert; }
  Text ReadPrimary(int timeout_ms) override {
    log_.Record("read primary " + std::to_string(timeout_ms));
    return primary;
  }
  void WaitForKeysReleased(int timeout_ms) override {
    log_.Record("wait for keys released " + std::to_string(timeout_ms));
  }
  void SaveClipboard() override {
    log_.Record("save clipboard");
    saved_ = clipboard;
  }
  bool ClipboardSaved() const override { return saves; }
  void ClearClipboard() override {
    log_.Record("clear clipboard");
    clipboard.clear();
  }
  Text WaitForClipboardText(int timeout_ms) override {
    log_.Record("wait for clipboard " + std::to_string(timeout_ms));
    if (auto handler = std::exchange(during_next_clipboard_wait, nullptr)) handler();
    Text copy;
    if (!copies.empty()) {
      copy = copies.front();
      copies.pop_front();
    }
    if (copy) clipboard = *copy;
    return copy;
  }
  void RestoreClipboard() override {
    log_.Record("restore clipboard");
    clipboard = saved_;
  }

 private:
  RecordingPlayer& log_;
  std::string saved_;
};

class SelectionCaptureTest : public ::testing::Test {
 protected:
  // The player comes first because members are built in order of declaration and the desktop and
  // send_key take references to it; capture comes last because it uses both of them.
  RecordingPlayer player;
  FakeDesktop desktop{player};
  TSendKey send_key{player};
  SelectionCapture capture{desktop, send_key};
};

// One copy script as it shows in the log: the keys, the pause that follows them at a delay of 0,
// then up to 200 ms for text to arrive.
const Calls kCopy = {"Ctrl down", "tap 'c'", "Ctrl up", "wait 0", "wait for clipboard 200"};
const Calls kCopyInsert = {"Ctrl down", "tap [0x2D]", "Ctrl up", "wait 0",
                           "wait for clipboard 200"};
// The last copy script waits longest.
const Calls kCopyLast = {"Ctrl down", "tap 'c'", "Ctrl up", "wait 0", "wait for clipboard 800"};

Calls Join(std::initializer_list<Calls> parts) {
  Calls all;
  for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST_F(SelectionCaptureTest, TakesTheRouteThatFitsTheProgramInFront) {
  struct Case {
    const char* name;
    bool owns_primary;
    bool terminal;
    Text primary;
    CaptureRoute route;
    Text text;
    Calls calls;
  };
  const Calls start = {"release grab", "owns primary?"};
  // The full copy route when no text arrives. The three clipboard waits may then take 200 + 200 +
  // 800 = 1200 ms before the clipboard is given back.
  const Calls copy_all = Join({{"terminal?", "wait for keys released 500", "save clipboard",
                                "clear clipboard"},
                               kCopy,
                               kCopyInsert, kCopyLast, {"restore clipboard"}});
  // A selection counts only if the program in front owns it, so "elsewhere" is not even read. A
  // blank one is read but refused. Terminals get no copy keys, since Ctrl+C there commonly
  // interrupts the running program. The route names the way taken even when it brought no text.
  const Case cases[] = {
      {"its own selection, no key", true, false, " word ", CaptureRoute::PrimarySelection,
       " word ", Join({start, {"read primary 200"}})},
      {"a terminal's own selection", true, true, "ls", CaptureRoute::PrimarySelection, "ls",
       Join({start, {"read primary 200"}})},
      {"a terminal with a blank selection", true, true, " \t\n", CaptureRoute::Terminal,
       std::nullopt, Join({start, {"read primary 200", "terminal?"}})},
      {"a terminal selecting nothing", false, true, "elsewhere", CaptureRoute::Terminal,
       std::nullopt, Join({start, {"terminal?"}})},
      {"a program that owns no selection", false, false, "elsewhere", CaptureRoute::CopyKeys,
       std::nullopt, Join({start, copy_all})},
      {"a selection that never arrives", true, false, std::nullopt, CaptureRoute::CopyKeys,
       std::nullopt, Join({start, {"read primary 200"}, copy_all})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is shared by the cases of this loop, so the log must be emptied for the exact
    // comparison below.
    player.calls.clear();
    desktop.owns_primary = c.owns_primary;
    desktop.terminal = c.terminal;
    desktop.primary = c.primary;
    desktop.clipboard = "earlier";
    const CaptureResult result = capture.Capture();
    EXPECT_EQ(result.route, c.route);
    EXPECT_EQ(result.text, c.text);
    EXPECT_EQ(player.calls, c.calls);
    EXPECT_EQ(desktop.clipboard, "earlier");
    EXPECT_FALSE(capture.Running());
  }
}

// Where terminals copy with Ctrl+Insert, that alone is typed into them:
// never the Ctrl+C that would interrupt what runs there.
TEST_F(SelectionCaptureTest, ATerminalThatCopiesWithCtrlInsertGetsThatAlone) {
  desktop.terminal = true;
  desktop.terminal_ctrl_insert = true;
  desktop.clipboard = "earlier";
  for (const Text& copied : {Text("ls -l"), Text()}) {
    SCOPED_TRACE(copied.value_or("nothing copied"));
    player.calls.clear();
    desktop.copies = {copied};
    const CaptureResult result = capture.Capture();
    EXPECT_EQ(result.route, CaptureRoute::Terminal);
    EXPECT_EQ(result.text, copied);
    EXPECT_EQ(player.calls,
              Join({{"release grab", "owns primary?", "terminal?", "wait for keys released 500",
                     "save clipboard", "clear clipboard", "Ctrl down", "tap [0x2D]", "Ctrl up",
                     "wait 0", "wait for clipboard 800", "restore clipboard"}}));
    EXPECT_EQ(desktop.clipboard, "earlier");
  }
}

// A desktop that lets no program type into others: the primary selection
// or nothing, whatever the program in front is, and the clipboard untouched.
TEST_F(SelectionCaptureTest, WithoutCopyKeysThePrimarySelectionIsAllThereIs) {
  struct Case {
    const char* name;
    bool owns_primary;
    bool terminal;
    Text primary;
    CaptureRoute route;
    Text text;
  };
  const Case cases[] = {
      {"a selection", true, false, "two words", CaptureRoute::PrimarySelection, "two words"},
      {"a terminal's selection", true, true, "ls", CaptureRoute::PrimarySelection, "ls"},
      {"a blank selection", true, false, " \n", CaptureRoute::PrimaryOnly, std::nullopt},
      {"no selection arriving", true, false, std::nullopt, CaptureRoute::PrimaryOnly, std::nullopt},
      {"another program's selection", false, false, "elsewhere", CaptureRoute::PrimaryOnly,
       std::nullopt},
  };
  desktop.can_type = false;
  // Bait that a copy script would pick up; seeing it as the result would show that the clipboard
  // route was taken.
  desktop.copies = {"never copied"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player.calls.clear();
    desktop.owns_primary = c.owns_primary;
    desktop.terminal = c.terminal;
    desktop.primary = c.primary;
    const CaptureResult result = capture.Capture();
    EXPECT_EQ(result.route, c.route);
    EXPECT_EQ(result.text, c.text);
    // Looks for words instead of comparing whole lists: "clipboard" occurs in the save, clear,
    // wait and restore steps, and "Ctrl" in the copy scripts.
    for (const std::string& call : player.calls) {
      EXPECT_EQ(call.find("clipboard"), std::string::npos) << call;
      EXPECT_EQ(call.find("Ctrl"), std::string::npos) << call;
    }
    EXPECT_EQ(desktop.clipboard, "the user's clipboard");
  }
}

TEST_F(SelectionCaptureTest, TheCopyKeysStopAsSoonAsTextArrives) {
  struct Case {
    // One entry per clipboard wait. With {nullopt, " word\n"} the first script finds nothing and
    // the second finds the text, so the third is not played.
    std::deque<Text> copies;
    Text text;
    Calls keys_and_waits;
  };
  const Case cases[] = {
      {{"word"}, "word", kCopy},
      {{std::nullopt, " word\n"}, " word\n", Join({kCopy, kCopyInsert})},
      {{std::nullopt, std::nullopt, "late"}, "late", Join({kCopy, kCopyInsert, kCopyLast})},
      {{}, std::nullopt, Join({kCopy, kCopyInsert, kCopyLast})},
      {{"   "}, "   ", kCopy},  // blanks are text: trimming them is the form's business
      {{"", "x"}, "x", Join({kCopy, kCopyInsert})},  // an empty text is no text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    player.calls.clear();
    desktop.copies = c.copies;
    desktop.clipboard = "earlier";
    const CaptureResult result = capture.Capture();
    EXPECT_EQ(result.route, CaptureRoute::CopyKeys);
    EXPECT_EQ(result.text, c.text);
    EXPECT_EQ(player.calls,
              Join({{"release grab", "owns primary?", "terminal?",
                     "wait for keys released 500", "save clipboard", "clear clipboard"},
                    c.keys_and_waits,
                    {"restore clipboard"}}));
    EXPECT_EQ(desktop.clipboard, "earlier");
  }
}

TEST_F(SelectionCaptureTest, PlaysIntoTheFocusedWindowWithTheDelayItFinds) {
  // A title left from an earlier use would make send_key activate that window and send the copy
  // keys there, so the capture has to empty it before playing.
  send_key.TitleText = "left over";
  send_key.Delay = 0;
  desktop.copies = {"word"};
  capture.Capture();
  EXPECT_EQ(send_key.TitleText, "");
  EXPECT_EQ(send_key.Delay, 0);
  // rfind with position 0 matches only at the start of the call, so this rejects calls that begin
  // with "activate".
  for (const std::string& call : player.calls) EXPECT_NE(call.rfind("activate", 0), 0u) << call;
}

TEST_F(SelectionCaptureTest, AClipboardThatCannotBeEmptiedStillGetsTheKeys) {
  // Clearing is the one clipboard step here whose failure is tolerated. The old text stays until
  // the copy replaces it, and the restore still brings it back.
  player.throw_on = "clear clipboard";
  desktop.copies = {"word"};
  const CaptureResult result = capture.Capture();
  EXPECT_EQ(result.text, "word");
  EXPECT_EQ(player.calls, Join({{"release grab", "owns primary?", "terminal?", "wait for keys released 500", "save clipboard",
                                 "clear clipboard"},
                                kCopy,
                                {"restore clipboard"}}));
  EXPECT_EQ(desktop.clipboard, "the user's clipboard");
}

TEST_F(SelectionCaptureTest, AFailingStepStillGivesTheClipboardBackAndReleasesCtrl) {
  struct Case {
    std::string failing_step;
    Calls tail;  // from the first copy script on
  };
  // Ctrl is released only if its press succeeded: a failing "Ctrl down" is followed by no "Ctrl
  // up", a failing tap is. Once the script has released Ctrl, a failing wait leaves only the
  // clipboard to restore. The last row fails in the second script, after the first found no text.
  const Case cases[] = {
      {"Ctrl down", {"Ctrl down", "restore clipboard"}},
      {"tap 'c'", {"Ctrl down", "tap 'c'", "Ctrl up", "restore clipboard"}},
      {"wait 0", {"Ctrl down", "tap 'c'", "Ctrl up", "wait 0", "restore clipboard"}},
      {"wait for clipboard 200", Join({kCopy, {"restore clipboard"}})},
      {"tap [0x2D]", Join({kCopy, {"Ctrl down", "tap [0x2D]", "Ctrl up", "restore clipboard"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing_step);
    player.calls.clear();
    player.throw_on = c.failing_step;
    desktop.clipboard = "earlier";
    EXPECT_THROW(capture.Capture(), std::runtime_error);
    EXPECT_EQ(player.calls, Join({{"release grab", "owns primary?", "terminal?",
                                   "wait for keys released 500", "save clipboard",
                                   "clear clipboard"},
                                  c.tail}));
    EXPECT_EQ(desktop.clipboard, "earlier");
    // The running mark must drop on an exception too, or later presses would be answered as Busy.
    EXPECT_FALSE(capture.Running());
  }
  // And the next press captures again.
  player.calls.clear();
  desktop.copies = {"again"};
  EXPECT_EQ(capture.Capture().text, "again");
}

// Without a saved copy there is nothing to give back, so the capture must stop before clearing,
// and it must not restore either: here that would replace "earlier" with the empty saved_.
TEST_F(SelectionCaptureTest, AClipboardThatCannotBeSavedIsNotTouched) {
  player.throw_on = "save clipboard";
  desktop.clipboard = "earlier";
  EXPECT_THROW(capture.Capture(), std::runtime_error);
  EXPECT_EQ(player.calls, (Calls{"release grab", "owns primary?", "terminal?", "wait for keys released 500", "save clipboard"}));
  EXPECT_EQ(desktop.clipboard, "earlier");
  EXPECT_FALSE(capture.Running());
}

// Held by another program, or owned by one that does not answer: typing
// the copy keys would replace the clipboard for good.
TEST_F(SelectionCaptureTest, AClipboardThatCannotBeKeptGetsNoKeys) {
  desktop.saves = false;
  desktop.copies = {"word"};
  const CaptureResult result = capture.Capture();
  EXPECT_EQ(result.route, CaptureRoute::CopyKeys);
  EXPECT_EQ(result.text, std::nullopt);
  EXPECT_EQ(player.calls, (Calls{"release grab", "owns primary?", "terminal?",
                                 "wait for keys released 500", "save clipboard"}));
  EXPECT_EQ(desktop.clipboard, "the user's clipboard");
}

TEST_F(SelectionCaptureTest, APressDuringACaptureIsBusyAndDoesNothing) {
  // Each entry plants a handler in a different wait of the outer capture, the two places where
  // this fake lets an event come in.
  const std::pair<const char*, std::function<void(std::function<void()>)>> waits[] = {
      {"waiting for the clipboard",
       [this](std::function<void()> f) { desktop.during_next_clipboard_wait = std::move(f); }},
      {"pausing after a key",
       [this](std::function<void()> f) { player.during_next_wait = std::move(f); }},
  };
  for (const auto& [name, during] : waits) {
    SCOPED_TRACE(name);
    player.calls.clear();
    desktop.copies = {"word"};
    std::optional<CaptureResult> inner;
    Calls calls_before_inner;
    // Only stores the handler; it runs later, inside the outer Capture call below, so the
    // references it captures are still alive then.
    during([&] {
      calls_before_inner = player.calls;
      EXPECT_TRUE(capture.Running());
      inner = capture.Capture();
      // The nested press sent nothing; it only gave up the keyboard its key
      // took, which would otherwise swallow the copy keys still to come.
      Calls expected = calls_before_inner;
      expected.push_back("release grab");
      EXPECT_EQ(player.calls, expected);
    });
    const CaptureResult outer = capture.Capture();
    // Stops the test if the handler did not run, since the lines below read the inner result.
    ASSERT_TRUE(inner.has_value());
    EXPECT_EQ(inner->route, CaptureRoute::Busy);
    EXPECT_EQ(inner->text, std::nullopt);
    EXPECT_EQ(outer.route, CaptureRoute::CopyKeys);
    EXPECT_EQ(outer.text, "word");
    Calls expected = Join({{"release grab", "owns primary?", "terminal?",
                            "wait for keys released 500", "save clipboard", "clear clipboard"},
                           kCopy,
                           {"restore clipboard"}});
    // The nested "release grab" belongs right after the wait that ran the handler. For the
    // clipboard wait that is index 11, after six opening steps and five of kCopy; for the pause
    // after the key it is index 10, just before the clipboard wait.
    expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(calls_before_inner.size()),
                    "release grab");
    EXPECT_EQ(player.calls, expected);
    EXPECT_FALSE(capture.Running());
  }
}

}  // namespace
}  // namespace velnor
