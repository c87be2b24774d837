// A word box, a history list and a translation area as a toolkit's would
// hold them, and a desktop window that is shown or hidden, for driving
// FormState without a display.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "form/form_state.h"

namespace velnor::testing {

using Words = std::vector<std::string>;

class FakeView : public FormView {
 public:
  const FormState* form = nullptr;
  std::string box;
  bool selected = false;
  std::string mark;
  Words history;
  // The meaning on screen, as of the last repaint.
  std::optional<std::string> drawn;
  bool paint_pending = false;

  std::string WordBoxText() const override { return box; }
  void SetWordBoxText(const std::string& text) override {
    box = text;
    selected = false;
  }
  void SelectWordBox() override { selected = !box.empty(); }
  void MarkWordBox(const std::string& why) override { mark = why; }
  void InsertHistoryItem(const std::string& word) override {
    history.insert(history.begin(), word);
  }
  void RemoveLastHistoryItem() override { history.pop_back(); }
  void RepaintNow() override {
    drawn = form->CurrentEntry().Meaning;
    paint_pending = false;
  }
  void RepaintLater() override { paint_pending = true; }
};

// Shown or hidden, and a handler run inside the next ProcessMessages, as an
// event dispatched there would be.
class FakeWindow : public ApplicationWindow {
 public:
  bool on_screen = true;
  int process_messages = 0;
  std::function<void()> during_messages;

  bool HasTray() const override { return true; }
  void Minimize() override { on_screen = false; }
  void ShowTaskbarEntry() override {}
  void HideTaskbarEntry() override {}
  void BringToFront() override {}
  void Restore() override { on_screen = true; }
  void ProcessMessages() override {
    ++process_messages;
    if (auto handler = std::exchange(during_messages, nullptr)) handler();
  }
};

}  // namespace velnor::testing
