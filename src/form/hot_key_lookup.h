// What a press of a lookup hot key does: the word selected in the program in
// front is captured, the window comes forward with the focus, and the word is
// looked up (or the help shown when there is none).  A press over our own
// window looks the word box's word up again, typing nothing into it.
#pragma once

#include <chrono>
#include <optional>

#include "form/form_state.h"
#include "input/capture_desktop.h"
#include "input/selection_capture.h"

namespace velnor {

class HotKeyLookup {
 public:
  // How long after a press brought the window forward a second press still
  // counts as one made over it, the window manager not having given it the
  // focus yet.
  static constexpr std::chrono::milliseconds kFocusSettle{1000};

  // What a press needs of the window beyond FormState.
  class Window {
   public:
    virtual ~Window() = default;
    // Whether our window has the keyboard focus.
    virtual bool HasFocus() const = 0;
    // Asks the desktop for the focus, as the answer to the user's press.
    virtual void TakeFocus() = 0;
    // The press moves the keyboard, from another program or from ours: a
    // loss of activation reported now is the press's own.
    virtual void KeyboardMoved() = 0;
  };

  // All must outlive this.
  HotKeyLookup(FormState& form, Window& window, CaptureDesktop& desktop, SelectionCapture& capture)
      : form_(form), window_(window), desktop_(desktop), capture_(capture) {}

  // A press of either hot key.
  void Pressed();

 private:
  bool OwnWindowInFront() const;
  void ComeForward();

  FormState& form_;
  Window& window_;
  CaptureDesktop& desktop_;
  SelectionCapture& capture_;
  std::optional<std::chrono::steady_clock::time_point> brought_at_;
};

}  // namespace velnor
