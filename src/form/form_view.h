// What the form's logic needs of the window that shows it: the word box, the
// history list and the translation area.  One implementation per toolkit,
// and a fake for tests; showing and hiding the window is ApplicationWindow's.
#pragma once

#include <string>

namespace velnor {

class FormView {
 public:
  virtual ~FormView() = default;

  // The word box's text, UTF-8; the user may have typed it.
  virtual std::string WordBoxText() const = 0;
  virtual void SetWordBoxText(const std::string& text) = 0;
  // Selects all of the word box's text, so that typing replaces it.
  virtual void SelectWordBox() = 0;
  // `why` (UTF-8) says that the entry shown is not the word's own: the box
  // shows it as its tooltip, and its text in another colour.  Empty: neither.
  virtual void MarkWordBox(const std::string& why) = 0;

  // The history list gained `word` (UTF-8) on top.  The item picked stays
  // picked; with none picked, none is.
  virtual void InsertHistoryItem(const std::string& word) = 0;
  // The oldest item, at the bottom, went.
  virtual void RemoveLastHistoryItem() = 0;

  // Draws the meaning anew before returning, so that it is on screen even if
  // the next step takes a while.
  virtual void RepaintNow() = 0;
  // Draws it anew when next the window is painted.
  virtual void RepaintLater() = 0;
};

}  // namespace velnor
