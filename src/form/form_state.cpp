#include "form/form_state.h"

#include "dictionary/lookup_key.h"
#include "display/help_text.h"
#include "display/not_found_text.h"
#include "form/copied_meaning.h"
#include "form/hot_key_notice.h"
#include "form/lookup_timing.h"
#include "form/word_box_text.h"
#include "text/printable.h"

namespace velnor {
namespace {

const TDicWord& HelpEntry() {
  static const TDicWord help{"", std::string(HelpText)};
  return help;
}

}  // namespace

FormState::FormState(FormView& view, ApplicationWindow& window)
    : view_(view), window_(window), show_hide_(window), entry_(HelpEntry()) {}

void FormState::OpenDictionary(const std::filesystem::path& folder) {
  dictionary_.CloseDictionary();
  dictionary_.OpenDictionary(folder);
}

void FormState::UseDictionary(Dictionary dictionary) { dictionary_ = std::move(dictionary); }

void FormState::CloseDictionary() { dictionary_.CloseDictionary(); }

std::string FormState::DictionaryNotice() const {
  if (dictionary_.OpenError().empty()) return {};
  // The error names the folder, which comes from the settings file.
  return "The dictionary could not be read.\n\n" + Printable(dictionary_.OpenError());
}

std::string FormState::TrayToolTip() const {
  // The name stays first, so that a notice still says whose it is.
  std::string tip = "velnor Dictionary";
  for (const std::string* notice : {&settings_notice_, &hot_key_notice_})
    if (!notice->empty()) tip += "\n" + *notice;
  return tip;
}

std::string FormState::CopiedText() const { return CopiedMeaning(entry_.Word, entry_.Meaning); }

void FormState::KeyTyped(char key, bool in_word_box) {
  if (key == kEscape) Hide();
  if (key != kEnter || !in_word_box) return;
  // Nothing to look up: the help, as a hot key over nothing shows it.
  if (WordBoxIsBlank(view_.WordBoxText())) {
    ShowHelp();
    return;
  }
  const LookupTiming timing;
  LookUpWordBox();
}

void FormState::WordBoxEdited() {
  mark_.clear();
  view_.MarkWordBox(mark_);
}

void FormState::LookUpWordBox() {
  FindWord(view_.WordBoxText());
  // Pending events run here, a hot key's among them; what follows shows the
  // entry current after them.
  window_.ProcessMessages();
  ShowCurrentWord();
  // What the box shows now is the headword found, not the key searched for.
  AddToHistory(view_.WordBoxText());
}

void FormState::HistoryPicked(int index) {
  view_.SetWordBoxText(history_.At(index).value_or(std::string()));
  FindWord(view_.WordBoxText());
  window_.ProcessMessages();
  ShowCurrentWord();
}

void FormState::NextClicked() {
  if (index_ >= dictionary_.FCount()) return;
  ++index_;
  match_ = MatchKind::kExact;
  MarkMatch({});
  ShowCurrentWord();
}

void FormState::PreviousClicked() {
  if (index_ <= 1) return;
  --index_;
  match_ = MatchKind::kExact;
  MarkMatch({});
  ShowCurrentWord();
}

void FormState::ShowHelp() {
  view_.SetWordBoxText({});
  // The help is no entry: nothing was found, and nothing is marked.
  match_ = MatchKind::kNone;
  MarkMatch({});
  entry_ = HelpEntry();
  // A window that is shown already would otherwise keep the old meaning
  // until something else repaints it.
  view_.RepaintLater();
  Show();
}

void FormState::Show() { show_hide_.Show(); }

void FormState::Hide() { show_hide_.Hide(); }

bool FormState::CloseRequested() {
  Hide();
  return false;
}

void FormState::BringForward() { show_hide_.BringForward(); }

void FormState::CapturedText(const std::optional<std::string>& text) {
  // Nothing captured leaves the box as it was: its word is looked up again.
  // The text as selected: the lookup reads it as the command line would.
  if (text) view_.SetWordBoxText(*text);
  view_.SetWordBoxText(TrimmedWordBox(view_.WordBoxText()));
  window_.ProcessMessages();
  if (view_.WordBoxText().empty()) {
    ShowHelp();
    return;
  }
  LookUpWordBox();
}

void FormState::LookUpWord(const std::string& word) {
  BringForward();
  CapturedText(word);
}

void FormState::SetHotKeys(const std::string& desktop_notice,
                           const std::vector<std::pair<TShortCut, bool>>& registered) {
  // A combination another program holds, or a desktop that binds none for
  // us, would otherwise fail in silence.
  hot_key_notice_ = TrimmedWordBox(desktop_notice);
  if (!hot_key_notice_.empty()) return;
  std::vector<std::pair<std::string, bool>> named;
  for (const auto& [key, ours] : registered) named.emplace_back(ShortCutText(key), ours);
  hot_key_notice_ = HotKeysInUseNotice(named);
}

void FormState::FindWord(const std::string& word) {
  FoundWord found = FindWordOrBaseForm(dictionary_, WordBoxBytes(word));
  // Without a dictionary every word gives the empty entry 0, unmarked.
  match_ = dictionary_.FCount() > 0 ? found.match : MatchKind::kExact;
  MarkMatch(word);
  // Nothing found leaves the word as asked and the current entry as it was.
  if (match_ == MatchKind::kNone) return;
  view_.SetWordBoxText(WordBoxText(found.word));
  entry_ = std::move(found.entry);
  index_ = found.index;
}

void FormState::MarkMatch(const std::string& asked) {
  const std::string word = TrimmedWordBox(asked);
  mark_.clear();
  if (match_ == MatchKind::kNearest)
    mark_ = "Nearest entry: \u201c" + word + "\u201d is not in the dictionary";
  else if (match_ == MatchKind::kPart)
    mark_ = "Part of \u201c" + word + "\u201d, which is not in the dictionary";
  else if (match_ == MatchKind::kNone && !word.empty())
    mark_ = HasLatinLetter(WordBoxBytes(word))
                ? "\u201c" + word + "\u201d is not in the dictionary"
                : "\u201c" + word + "\u201d is not in the dictionary: an English word has a Latin letter";
  view_.MarkWordBox(mark_);
}

void FormState::ShowNothingFound() {
  entry_.Word.clear();
  entry_.Meaning = WordBoxIsBlank(view_.WordBoxText()) ? std::string(HelpText) : NotFoundText();
  view_.RepaintNow();
  view_.SelectWordBox();
}

void FormState::ShowCurrentWord() {
  if (match_ == MatchKind::kNone) return ShowNothingFound();
  dictionary_.ReadDicWord(index_, entry_);
  view_.SetWordBoxText(WordBoxText(entry_.Word));
  // Clears the old meaning and draws the new one before returning.
  view_.RepaintNow();
  view_.SelectWordBox();
}

void FormState::AddToHistory(const std::string& word) {
  const bool full = history_.Items().size() == WordHistory::kLimit;
  if (!history_.Add(word)) return;
  view_.InsertHistoryItem(word);
  if (full) view_.RemoveLastHistoryItem();
}

}  // namespace velnor
