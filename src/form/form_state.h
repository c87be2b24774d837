// What the main window decides, apart from any toolkit: the current entry
// and its number, looking up the word box's text, the previous and next
// entries, the history, the help and the notices, showing and hiding, and
// what a captured word does.  A front end (Qt, Win32) turns its events into
// calls here and draws what these calls tell its FormView and its
// ApplicationWindow; the meaning to draw is CurrentEntry().Meaning.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dictionary/dic_word.h"
#include "dictionary/dictionary.h"
#include "dictionary/find_word.h"
#include "form/form_view.h"
#include "form/show_hide.h"
#include "form/word_history.h"
#include "input/short_cut.h"

namespace velnor {

class FormState {
 public:
  // The entry Previous and Next step from before any lookup.
  static constexpr std::uint32_t kFirstIndex = 5000;
  static constexpr char kEnter = 13;
  static constexpr char kEscape = 27;

  // Starts shown, with no dictionary, at kFirstIndex, the help text in place
  // of a meaning.  Both must outlive this.
  FormState(FormView& view, ApplicationWindow& window);

  // --- The dictionary ---
  // Opens the dictionary in `folder`, in place of the one open.
  void OpenDictionary(const std::filesystem::path& folder);
  // Takes a dictionary opened already (while the toolkit started).
  void UseDictionary(Dictionary dictionary);
  void CloseDictionary();
  const Dictionary& dictionary() const { return dictionary_; }
  // What to tell the user, once, when the dictionary could not be read;
  // empty when it was, or when the folder holds none at all.
  std::string DictionaryNotice() const;

  // --- What the window shows ---
  std::uint32_t CurrentIndex() const { return index_; }
  // The entry shown, or the help text or the not-found line with an empty
  // word.  Its Meaning is what the translation area draws.
  const TDicWord& CurrentEntry() const { return entry_; }
  // How the entry shown matched the word last looked up; kExact after the
  // previous and next buttons, kNone for the help and for nothing found.
  MatchKind CurrentMatch() const { return match_; }
  // The word box's tooltip that says why its word is marked; empty if not.
  const std::string& WordBoxMark() const { return mark_; }
  const WordHistory& History() const { return history_; }
  bool ShowMainForm() const { return show_hide_.ShowMainForm(); }
  // The program's name, then, a line each, what is wrong: the settings'
  // problems first, then which hot key another program holds.
  std::string TrayToolTip() const;
  const std::string& HotKeyNotice() const { return hot_key_notice_; }
  // What "Copy meaning" puts on the clipboard (UTF-8).
  std::string CopiedText() const;

  // --- Events ---
  // A character typed anywhere in the window, seen before the control that
  // gets it: Escape hides; Enter in the word box looks its text up, or shows
  // the help when the box is blank.  Other characters change nothing.
  void KeyTyped(char key, bool in_word_box);
  // The user changed the word box's text: the mark no longer applies.
  void WordBoxEdited();
  // Looks up the word box's text, shows the entry found and puts the
  // headword shown on top of the history.
  void LookUpWordBox();
  // The history item `index` (0 the newest; -1 or past the end: none) was
  // picked: its word is looked up again, and the history stays as it is.
  void HistoryPicked(int index);
  // The > and < buttons: the entry after or before the current one, within
  // the dictionary; the history stays as it is.
  void NextClicked();
  void PreviousClicked();
  // The help text in place of a meaning, an empty word box, the window
  // shown; the current entry number is kept for Previous and Next.
  void ShowHelp();

  // The tray icon's click and the menu's Open: shown, or nothing at all
  // when shown already.
  void Show();
  // The loss of activation, and Escape: hidden, the steps run every time.
  void Hide();
  // The window's close box: refused (returns false), and the window hides.
  bool CloseRequested();
  // A second start asks the running one to come forward.
  void BringForward();

  // The selected word a hot key captured (UTF-8), or nothing when none came:
  // the word box's own word is looked up again.  The text is trimmed of
  // spaces and controls; a blank one shows the help.  The window should be
  // shown first.
  void CapturedText(const std::optional<std::string>& text);
  // Comes forward and looks `word` (UTF-8) up, as if captured.
  void LookUpWord(const std::string& word);

  // What became of the hot keys: a notice of the desktop's own (how to bind
  // them where it binds none for us), else each combination with whether it
  // is ours.  The notice is what TrayToolTip says.
  void SetHotKeys(const std::string& desktop_notice,
                  const std::vector<std::pair<TShortCut, bool>>& registered);
  // What could not be used of the settings, one problem a line; empty when
  // all could.
  void SetSettingsNotice(const std::string& notice) { settings_notice_ = notice; }

 private:
  // Finds `word` and takes the entry found as current, with its headword
  // in the word box; nothing found keeps the current entry.
  void FindWord(const std::string& word);
  void ShowCurrentWord();
  void ShowNothingFound();
  void MarkMatch(const std::string& asked);
  void AddToHistory(const std::string& word);

  FormView& view_;
  ApplicationWindow& window_;
  ShowHide show_hide_;
  Dictionary dictionary_;
  std::uint32_t index_ = kFirstIndex;
  TDicWord entry_;
  MatchKind match_ = MatchKind::kNone;
  std::string mark_;
  WordHistory history_;
  std::string hot_key_notice_;
  std::string settings_notice_;
};

}  // namespace velnor
