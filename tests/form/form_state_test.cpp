// What the window decides, driven as a front end drives it, over a fake view
// and a fake desktop window.
#include "form/form_state.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "display/help_text.h"
#include "display/not_found_text.h"
#include "form/form_fakes.h"
#include "support/dictionary_fixture.h"
#include "support/temp_folder.h"
#include "text/iran_system_codec.h"

namespace velnor::testing {
namespace {

// With no headword, this entry expects an empty, unselected word box wherever it is shown.
const TDicWord kHelp{"", std::string(HelpText)};

// A Rig must stay where it was built, because view.form points at this object's own form member
// and a copy would draw from the other one's.
struct Rig {
  // The pointer is set in the constructor body, once form exists. RepaintNow dereferences it, so a
  // repaint while the members are still being built would go through null.
  Rig() { view.form = &form; }
  explicit Rig(const std::vector<TDicWord>& entries) : Rig() {
    WriteDictionary(folder, entries);
    form.OpenDictionary(folder.path());
  }
  // Types `text` into the word box and presses Enter there.
  void Enter(const std::string& text) {
    // The box is written directly, as a user's typing would leave it. SetWordBoxText would also
    // clear the selection, and WordBoxEdited is not called, so a test that needs it must call it
    // itself.
    view.box = text;
    // The whole lookup runs before this returns, including a handler left in
    // window.during_messages.
    form.KeyTyped(FormState::kEnter, true);
  }
  // The entry shown is the one drawn, its headword selected in the box.
  void ExpectEntryShown(const TDicWord& entry) const {
    EXPECT_EQ(form.CurrentEntry(), entry);
    // A view that was never repainted holds nullopt, which differs from an empty meaning, so this
    // also proves that a repaint took place.
    EXPECT_EQ(view.drawn, entry.Meaning);
    EXPECT_EQ(view.box, entry.Word);
    // FakeView selects nothing in an empty box, hence no selection is expected for an entry
    // without a headword.
    EXPECT_EQ(view.selected, !entry.Word.empty());
  }

  TempFolder folder;
  FakeView view;
  FakeWindow window;
  // Declared last because it is built from view and window: members are constructed in this order
  // and destroyed in reverse, so both outlive the form.
  FormState form{view, window};
};

// Entries w0001, w0002, ... with meanings m1, m2, ...
std::vector<TDicWord> NumberedEntries(int count) {
  std::vector<TDicWord> entries;
  for (int i = 1; i <= count; ++i) {
    char word[16];
    // Four padded digits make alphabetical order agree with numeric order up to 9999. Entry i sits
    // at i - 1 in the vector, while the form counts from 1.
    std::snprintf(word, sizeof word, "w%04d", i);
    entries.push_back({word, "m" + std::to_string(i)});
  }
  return entries;
}

TEST(FormStateTest, StartsShownWithTheHelpAtEntry5000AndAsksNothingOfTheView) {
  Rig rig(ExampleEntries());
  EXPECT_TRUE(rig.form.ShowMainForm());
  // The starting index does not depend on the dictionary's size: 5000 is kept even though the
  // example has eight entries.
  EXPECT_EQ(rig.form.CurrentIndex(), 5000u);
  EXPECT_EQ(rig.form.CurrentEntry(), kHelp);
  EXPECT_EQ(rig.form.CurrentMatch(), MatchKind::kNone);
  EXPECT_TRUE(rig.form.History().Items().empty());
  EXPECT_EQ(rig.form.TrayToolTip(), "velnor Dictionary");
  EXPECT_EQ(rig.form.DictionaryNotice(), "");
  // A headword would come first, followed by a tab, as in the "abandon" test below; the help gives
  // its decoded text alone.
  EXPECT_EQ(rig.form.CopiedText(), DecodeIranSystem(HelpText)) << "the help has no headword";
  EXPECT_EQ(rig.view.drawn, std::nullopt);
  EXPECT_EQ(rig.window.process_messages, 0);
}

TEST(FormStateTest, EnterShowsTheEntryFoundAndMarksOneThatIsNotTheWordsOwn) {
  struct Case {
    const char* typed;
    std::uint32_t index;
    const char* box;  // after the lookup
    MatchKind match;
    const char* mark_names;  // the word the mark names; null: unmarked
  } const cases[] = {
      {"abbey", 6, "abbey", MatchKind::kExact, nullptr},
      {"Abbots", 7, "abbot", MatchKind::kBaseForm, nullptr},
      {"  A ", 1, "a", MatchKind::kExact, nullptr},
      // Shortened to "ab", which lands on "aback".
      {" (abx) ", 2, "aback", MatchKind::kNearest, "\u201c(abx)\u201d"},
      {"12345", 5000, "12345", MatchKind::kNone, "\u201c12345\u201d"},
      {"\xd9\x83\xd8\xaa\xd8\xa7\xd8\xa8", 5000, "\xd9\x83\xd8\xaa\xd8\xa7\xd8\xa8",
       MatchKind::kNone, "\u201c\xd9\x83\xd8\xaa\xd8\xa7\xd8\xa8\u201d"},
      // A compound the dictionary lacks shows a part of it.
      {"abbey-abbot", 6, "abbey", MatchKind::kPart, "Part of \u201cabbey-abbot\u201d"},
      // An abbreviation in capitals the dictionary lacks is no other entry.
      {"ABX", 5000, "ABX", MatchKind::kNone, "\u201cABX\u201d is not in the dictionary"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A new form for each case puts the index back at 5000, which is why the rows that find
    // nothing expect 5000.
    Rig rig(ExampleEntries());
    rig.Enter(c.typed);
    EXPECT_EQ(rig.form.CurrentMatch(), c.match);
    EXPECT_EQ(rig.form.CurrentIndex(), c.index) << "nothing found keeps the entry";
    // A failed lookup shows the not-found text instead of an entry and leaves the typed word in
    // the box, selected, so that the next typing replaces it. A blank box is a different case and
    // gives the help.
    if (c.match == MatchKind::kNone) {
      EXPECT_EQ(rig.form.CurrentEntry(), (TDicWord{"", NotFoundText()}));
      EXPECT_EQ(rig.view.drawn, NotFoundText());
      EXPECT_EQ(rig.view.box, c.box);
      EXPECT_TRUE(rig.view.selected);
    } else {
      // Indexes count from 1 and the vector from 0: "abbey" has index 6 and is
      // ExampleEntries()[5].
      rig.ExpectEntryShown(ExampleEntries()[c.index - 1]);
    }
    // The history gets what the box holds after the lookup, so " (abx) " is recorded as "aback",
    // while "12345", which finds nothing, is recorded as typed.
    EXPECT_EQ(rig.view.history, Words{c.box});
    EXPECT_EQ(rig.view.mark, rig.form.WordBoxMark());
    if (c.mark_names)
      EXPECT_NE(rig.view.mark.find(c.mark_names), std::string::npos) << rig.view.mark;
    else
      EXPECT_EQ(rig.view.mark, "");
    if (c.match == MatchKind::kNone) {
      // Two truth values are compared: the hint about Latin letters must be missing for "ABX" and
      // present for "12345" and the Persian word. The std::string makes this a comparison of
      // characters, not of pointers.
      EXPECT_EQ(rig.view.mark.find("Latin letter") == std::string::npos, c.typed == std::string("ABX"))
          << "only a word without a Latin letter is told why: " << rig.view.mark;
    }
    // Typing anew takes the mark away.
    rig.form.WordBoxEdited();
    EXPECT_EQ(rig.view.mark, "");
  }
}

TEST(FormStateTest, TheHistoryKeepsTheWordsShownNewestFirstWithoutRepeatsInARowOrBlanks) {
  struct Case {
    const char* name;
    Words typed;
    Words history;
  } const cases[] = {
      {"newest first", {"abbey", "abase"}, {"abase", "abbey"}},
      {"a repeat in a row is kept once", {"abbey", "ABBEY.", "abbey", "abbey"}, {"abbey"}},
      {"a word again after another", {"abbey", "abase", "abbey"}, {"abbey", "abase", "abbey"}},
      {"the headword, not the key searched for", {"  (abx) "}, {"aback"}},
      {"an inflected form gives its headword", {"abbots"}, {"abbot"}},
      {"a blank box adds nothing", {"abbey", "   ", "", "\t\r\n"}, {"abbey"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(ExampleEntries());
    // Repeats are judged by the word shown, not the one typed: "ABBEY." after "abbey" gives the
    // same headword and adds no second item.
    for (const std::string& word : c.typed) rig.Enter(word);
    EXPECT_EQ(rig.form.History().Items(), c.history);
    EXPECT_EQ(rig.view.history, c.history) << "the view's list mirrors it";
  }
}

TEST(FormStateTest, TheHistoryKeepsTheNewestThousandWordsAndTheViewDropsTheOldest) {
  Rig rig(NumberedEntries(1200));
  // Adding 10000 and cutting the first digit pads the number: 1 becomes "10001", then "0001", and
  // 1100 becomes "11100", then "1100". All 1100 words are among the 1200 entries, so each is
  // recorded under its own headword.
  for (int i = 1; i <= 1100; ++i) rig.Enter("w" + std::to_string(10000 + i).substr(1));
  const Words& items = rig.form.History().Items();
  ASSERT_EQ(items.size(), WordHistory::kLimit);
  EXPECT_EQ(items.front(), "w1100");
  // Of 1100 words the newest 1000 stay, so w0001 to w0100 have been dropped and w0101 is the
  // oldest left.
  EXPECT_EQ(items.back(), "w0101");
  // The view keeps its own list, changed one insertion or removal at a time. Equality here shows
  // that the form asks it to drop an item whenever its own history does.
  EXPECT_EQ(rig.view.history, items);
}

TEST(FormStateTest, PickingFromTheHistoryLooksUpAgainAndLeavesTheHistoryAlone) {
  Rig rig(ExampleEntries());
  rig.Enter("abate");
  rig.Enter("Abbots");
  const Words history{"abbot", "abate"};

  // Items count from 0 with the newest first, so 1 is "abate", the older of the two.
  rig.form.HistoryPicked(1);
  EXPECT_EQ(rig.form.CurrentIndex(), 5u);
  rig.ExpectEntryShown({"abate", "m5"});
  EXPECT_EQ(rig.form.History().Items(), history);

  // No item picked, or one past the end: the empty word, which finds nothing.
  for (const int none : {-1, 2, 1000}) {
    // The same form serves all three values, so the index 5 expected each time is still that of
    // "abate". 2 is the first position past the end of this two-item history.
    SCOPED_TRACE(none);
    rig.form.HistoryPicked(none);
    EXPECT_EQ(rig.form.CurrentIndex(), 5u);
    EXPECT_EQ(rig.form.CurrentEntry(), kHelp);
    EXPECT_EQ(rig.view.box, "");
    EXPECT_EQ(rig.view.history, history);
  }
}

// An empty shown entry, with neither headword nor meaning, is what a position beyond the
// dictionary's last entry gives; it is not the help.
struct StepCase {
  const char* name;
  int entries;  // 0: no dictionary at all
  int previous;  // clicks on <, then
  int next;      // clicks on >, before any lookup
  std::uint32_t index_after;
  TDicWord shown;
};

TEST(FormStateTest, PreviousAndNextStepWithinTheDictionaryFrom5000BeforeAnyLookup) {
  // Next moves if there is an entry to move to, while previous moves down even where there is
  // none. With 3000 entries, one click on previous goes from 5000 to an empty 4999; 2000 clicks
  // reach 3000, the last entry, and next then stays because 3001 does not exist.
  const StepCase cases[] = {
      {"next with more", 6000, 0, 1, 5001, {"w5001", "m5001"}},
      {"previous with more", 6000, 1, 0, 4999, {"w4999", "m4999"}},
      {"next with fewer does nothing", 3000, 0, 1, 5000, kHelp},
      {"previous with fewer shows an empty entry", 3000, 1, 0, 4999, {}},
      {"empty entries down to the last, where next does nothing", 3000, 2000, 1, 3000,
       {"w3000", "m3000"}},
      {"no dictionary: next does nothing", 0, 0, 1, 5000, kHelp},
      {"no dictionary: previous shows an empty entry", 0, 1, 0, 4999, {}},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    if (c.entries > 0) {
      WriteDictionary(rig.folder, NumberedEntries(c.entries));
      rig.form.OpenDictionary(rig.folder.path());
    }
    for (int i = 0; i < c.previous; ++i) rig.form.PreviousClicked();
    for (int i = 0; i < c.next; ++i) rig.form.NextClicked();
    EXPECT_EQ(rig.form.CurrentIndex(), c.index_after);
    EXPECT_EQ(rig.form.CurrentEntry(), c.shown);
    // Where the help is expected no step was made and nothing has been drawn yet, so the check of
    // the drawing would fail on nullopt.
    if (c.shown != kHelp) rig.ExpectEntryShown(c.shown);
    EXPECT_TRUE(rig.form.History().Items().empty());
  }
}

TEST(FormStateTest, PreviousStopsAtTheFirstEntryAndNextAtTheLast) {
  Rig rig(ExampleEntries());
  rig.Enter("aback");
  rig.form.PreviousClicked();
  // "aback" is entry 2, so the first click reaches 1 and this second one must leave it there.
  rig.form.PreviousClicked();
  EXPECT_EQ(rig.form.CurrentIndex(), 1u);
  rig.ExpectEntryShown({"a", "m1"});

  rig.Enter("abbreviate");
  rig.form.NextClicked();
  EXPECT_EQ(rig.form.CurrentIndex(), 8u);
  rig.ExpectEntryShown({"abbreviate", "m8"});
  // Entries reached by stepping are not recorded: "a" was shown but is missing here.
  EXPECT_EQ(rig.view.history, (Words{"abbreviate", "aback"}));
}

TEST(FormStateTest, StepsShowTheHeadwordUnmarkedAndAfterHelpGoOnFromTheEntryBefore) {
  Rig rig(ExampleEntries());
  rig.Enter("abbeyx");  // the nearest entry, marked
  ASSERT_EQ(rig.form.CurrentMatch(), MatchKind::kNearest);
  ASSERT_NE(rig.view.mark, "");
  // The step starts from the entry that was shown, "abbey" at 6, not from the typed "abbeyx". The
  // new entry is reached by position, so its match counts as exact and the mark goes.
  rig.form.NextClicked();
  EXPECT_EQ(rig.form.CurrentMatch(), MatchKind::kExact);
  EXPECT_EQ(rig.view.mark, "");
  rig.ExpectEntryShown({"abbot", "m7"});

  rig.form.ShowHelp();
  EXPECT_EQ(rig.form.CurrentEntry(), kHelp);
  // The help covers the entry without moving the index, so previous goes from 7 to 6.
  EXPECT_EQ(rig.form.CurrentIndex(), 7u);
  EXPECT_EQ(rig.view.box, "");
  EXPECT_TRUE(rig.view.paint_pending) << "a shown window draws the help anew";
  rig.form.PreviousClicked();
  rig.ExpectEntryShown({"abbey", "m6"});
}

TEST(FormStateTest, EscapeHidesAndEnterLooksUpOnlyInTheWordBox) {
  struct Case {
    const char* name;
    char key;
    bool in_word_box;
    bool shown_after;
    std::uint32_t index_after;
  } const cases[] = {
      {"Escape in the word box", FormState::kEscape, true, false, 5000},
      {"Escape in the history", FormState::kEscape, false, false, 5000},
      {"Enter in the word box", FormState::kEnter, true, true, 7},
      {"Enter in the history", FormState::kEnter, false, true, 5000},
      {"a letter", 'a', true, true, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(ExampleEntries());
    // The word is put in the box without a lookup, so index 7 in the table can come about only if
    // the key itself started one.
    rig.view.box = "abbot";
    rig.form.KeyTyped(c.key, c.in_word_box);
    EXPECT_EQ(rig.form.ShowMainForm(), c.shown_after);
    // The form's own idea of being shown and the window's real state are checked apart, since they
    // are held in two places.
    EXPECT_EQ(rig.window.on_screen, c.shown_after);
    EXPECT_EQ(rig.form.CurrentIndex(), c.index_after);
    EXPECT_EQ(rig.view.box, "abbot") << "the box keeps its word";
  }
}

TEST(FormStateTest, EnterOnABlankBoxShowsTheHelpAndKeepsTheEntryAndTheHistory) {
  for (const char* blank : {"", "  \t "}) {
    Rig rig(ExampleEntries());
    rig.Enter("abbey");
    rig.Enter(blank);
    EXPECT_EQ(rig.form.CurrentEntry(), kHelp);
    EXPECT_EQ(rig.form.CurrentIndex(), 6u);
    EXPECT_EQ(rig.view.box, "");
    EXPECT_EQ(rig.view.history, Words{"abbey"});
  }
}

TEST(FormStateTest, ClosingIsRefusedAndHides) {
  Rig rig(ExampleEntries());
  // False tells the front end not to close; the form hides itself instead and can be shown again.
  EXPECT_FALSE(rig.form.CloseRequested());
  EXPECT_FALSE(rig.form.ShowMainForm());
  EXPECT_FALSE(rig.window.on_screen);
  rig.form.Show();
  EXPECT_TRUE(rig.form.ShowMainForm());
  EXPECT_TRUE(rig.window.on_screen);
}

TEST(FormStateTest, ACapturedWordIsTrimmedAndLookedUpOrTheBoxsOwnWordOrTheHelp) {
  struct Case {
    const char* name;
    std::optional<std::string> captured;
    const char* box_before;
    TDicWord shown;
  } const cases[] = {
      {"trimmed", " \tAbbots\r\n", "aback", {"abbot", "m7"}},
      {"a control character", "\x01 abbey  ", "", {"abbey", "m6"}},
      {"nothing: the box's word again", std::nullopt, " abate ", {"abate", "m5"}},
      {"nothing over an empty box", std::nullopt, "", kHelp},
      {"spaces only", "   ", "abate", kHelp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(ExampleEntries());
    rig.view.box = c.box_before;
    // No capture and a blank capture differ: nullopt falls back on the word in the box, while "
    // " counts as a captured blank and gives the help even with "abate" in the box.
    rig.form.CapturedText(c.captured);
    EXPECT_EQ(rig.form.CurrentEntry(), c.shown);
    EXPECT_EQ(rig.view.box, c.shown.Word);
    EXPECT_EQ(rig.view.history, c.shown.Word.empty() ? Words{} : Words{c.shown.Word});
    EXPECT_TRUE(rig.form.ShowMainForm());
  }
}

TEST(FormStateTest, AWordAskedForBringsAHiddenWindowForwardAndLooksItUp) {
  Rig rig(ExampleEntries());
  rig.form.Hide();
  rig.form.LookUpWord("abandon");
  EXPECT_TRUE(rig.form.ShowMainForm());
  EXPECT_TRUE(rig.window.on_screen);
  rig.ExpectEntryShown({"abandon", "m3"});
  // Eight characters are the seven letters of "abandon" and the tab that divides headword from
  // meaning.
  EXPECT_EQ(rig.form.CopiedText().substr(0, 8), "abandon\t");

  rig.form.Hide();
  // A blank word still brings the window forward, with the help in it.
  rig.form.LookUpWord(" ");
  EXPECT_TRUE(rig.form.ShowMainForm());
  EXPECT_EQ(rig.form.CurrentEntry(), kHelp);
}

// Events dispatched inside a lookup (a hot key, the loss of activation) run
// to their end; the lookup then shows the entry that is current after them.
TEST(FormStateTest, EventsDuringALookupLeaveTheBoxTheEntryAndTheDrawingInAgreement) {
  Rig rig(ExampleEntries());
  // FakeWindow takes the handler out before running it, so the lookup started inside it does not
  // run it again.
  rig.window.during_messages = [&rig] { rig.form.CapturedText(std::string("abbot")); };
  rig.Enter("abase");
  rig.ExpectEntryShown({"abbot", "m7"});
  EXPECT_EQ(rig.form.CurrentIndex(), 7u);
  // The outer lookup of "abase" leaves no trace in the history, because the inner one had made
  // "abbot" current by the time it went on.
  EXPECT_EQ(rig.view.history, Words{"abbot"});

  rig.window.during_messages = [&rig] { rig.form.Hide(); };
  rig.Enter("abate");
  // Hiding in the middle does not stop the lookup: the entry is still drawn and recorded, and the
  // window stays hidden.
  rig.ExpectEntryShown({"abate", "m5"});
  EXPECT_FALSE(rig.form.ShowMainForm());
  EXPECT_EQ(rig.view.history, (Words{"abate", "abbot"}));
}

TEST(FormStateTest, TheTrayTooltipSaysWhichHotKeyAnotherProgramHoldsOrTheDesktopsAdvice) {
  // A shortcut is 16384 for Ctrl plus the key's virtual-key code: 16384 + 123 is F12, and 16384 +
  // 81 is Q.
  constexpr TShortCut kCtrlF12 = 16507;
  constexpr TShortCut kCtrlQ = 16465;
  struct Case {
    std::string desktop_notice;
    bool f12, q;
    std::string notice;  // said after the name
  } const cases[] = {
      {"", true, true, ""},
      {"", true, false, "Ctrl+Q is in use by another program; Ctrl+F12 still works"},
      {"", false, false, "Ctrl+F12 and Ctrl+Q are in use by other programs"},
      {"The hot keys are not bound: add\nbindsym Ctrl+q exec x\n", false, false,
       "The hot keys are not bound: add\nbindsym Ctrl+q exec x"},
      {" \n", true, false, "Ctrl+Q is in use by another program; Ctrl+F12 still works"},
  };
  for (const Case& c : cases) {
    Rig rig;
    // Each pair says whether the hot key was obtained. A desktop notice replaces the report on the
    // keys, with its trailing line end removed, but one of blanks alone counts as none.
    rig.form.SetHotKeys(c.desktop_notice, {{kCtrlF12, c.f12}, {kCtrlQ, c.q}});
    EXPECT_EQ(rig.form.TrayToolTip(), c.notice.empty() ? "velnor Dictionary"
                                                        : "velnor Dictionary\n" + c.notice);
    EXPECT_EQ(rig.form.HotKeyNotice(), c.notice);
  }
}

TEST(FormStateTest, TheSettingsProblemsComeFirstInTheTrayTooltip) {
  constexpr TShortCut kCtrlQ = 16465;
  Rig rig;
  rig.form.SetSettingsNotice("f.conf: LookUp1=\"x\" cannot be a hot key");
  EXPECT_EQ(rig.form.TrayToolTip(), "velnor Dictionary\nf.conf: LookUp1=\"x\" cannot be a hot key");
  // With a single hot key, and that one taken, the notice has no "still works" part.
  rig.form.SetHotKeys("", {{kCtrlQ, false}});
  EXPECT_EQ(rig.form.TrayToolTip(),
            "velnor Dictionary\nf.conf: LookUp1=\"x\" cannot be a hot key\n"
            "Ctrl+Q is in use by another program");
  // Mended in Preferences: only the hot keys' notice is left.
  rig.form.SetSettingsNotice("");
  EXPECT_EQ(rig.form.TrayToolTip(), "velnor Dictionary\nCtrl+Q is in use by another program");
}

TEST(FormStateTest, ADictionaryThatCannotBeReadIsSaidAndTheFormStillAnswers) {
  Rig rig;
  // An index larger than any dictionary is refused unread.
  const auto index = rig.folder.Write("Data.Idx", "");
  // One entry of eight bytes more than the limit is enough to be refused. Growing the file this
  // way sets its size without the test writing that much data.
  std::filesystem::resize_file(index, (Dictionary::kMaxIndexEntries + 1) * std::uintmax_t{8});
  rig.form.OpenDictionary(rig.folder.path());
  const std::string notice = rig.form.DictionaryNotice();
  EXPECT_NE(notice.find("could not be read"), std::string::npos) << notice;
  EXPECT_NE(notice.find("Data.Idx"), std::string::npos) << notice;

  // Opening a good one in its place takes the notice away.
  WriteDictionary(rig.folder, ExampleEntries());
  // The same form is used again, to show that a failed opening leaves it able to take a good
  // dictionary.
  rig.form.OpenDictionary(rig.folder.path());
  EXPECT_EQ(rig.form.DictionaryNotice(), "");
  rig.Enter("abbey");
  rig.ExpectEntryShown({"abbey", "m6"});
}

TEST(FormStateTest, AFolderNameWithControlCharactersIsShownEscapedInTheNotice) {
  Rig rig;
  const std::filesystem::path folder = rig.folder.path() / "two\nlines\x1b[31m";
  std::error_code error;
  // The overload with an error code lets a system that forbids such names skip the test instead of
  // failing it with an exception.
  if (!std::filesystem::create_directory(folder, error))
    GTEST_SKIP() << "file names here cannot hold control characters: " << error.message();
  // An index larger than any dictionary is refused unread, naming its path.
  const auto index = folder / "Data.Idx";
  // The temporary stream creates the empty file and closes it at once; resize_file needs a file
  // that exists.
  std::ofstream{index};
  std::filesystem::resize_file(index, (Dictionary::kMaxIndexEntries + 1) * std::uintmax_t{8});
  rig.form.OpenDictionary(folder);
  const std::string notice = rig.form.DictionaryNotice();
  // The notice has line breaks of its own, so the search for stray control characters covers just
  // what follows its first blank line, where the path stands.
  const std::string path_part = notice.substr(notice.find("\n\n") + 2);
  EXPECT_EQ(path_part.find('\n'), std::string::npos) << notice;
  EXPECT_EQ(path_part.find('\x1b'), std::string::npos) << notice;
  // The doubled backslashes stand for visible text: the line end must appear as the four
  // characters \x0a and the escape character as \x1b.
  EXPECT_NE(path_part.find("two\\x0alines\\x1b[31m"), std::string::npos) << notice;
}

}  // namespace
}  // namespace velnor::testing
