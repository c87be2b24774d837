#include "form/hot_key_lookup.h"

#include "form/lookup_timing.h"

namespace velnor {
namespace {

const char* RouteName(CaptureRoute route) {
  switch (route) {
    case CaptureRoute::PrimarySelection:
      return "primary";
    case CaptureRoute::Terminal:
      return "terminal";
    case CaptureRoute::CopyKeys:
      return "copy-keys";
    case CaptureRoute::PrimaryOnly:
      return "primary-only";
    case CaptureRoute::Busy:
      break;
  }
  return "busy";
}

}  // namespace

void HotKeyLookup::Pressed() {
  HotKeyTiming timing;
  // The press takes the keyboard from whichever window has it, ours too: a
  // loss of activation told about now is the press's, and must not hide the
  // window the press is about to show.
  window_.KeyboardMoved();
  if (OwnWindowInFront()) {
    // The copy keys would only be typed into our own word box: its word is
    // looked up again.
    timing.SetRoute("window");
    // The focus the press's grab took comes back at once.
    desktop_.ReleaseKeyboardGrab();
    window_.TakeFocus();
    form_.CapturedText(std::nullopt);
    return;
  }
  // Where the selection comes only with the focus, the window takes it first;
  // elsewhere the word is read while the program in front still has it.
  const bool focus_first = desktop_.ReadsSelectionWithOurFocus();
  if (focus_first && capture_.Running()) return;
  if (focus_first) {
    desktop_.ExpectOurFocus();
    ComeForward();
  }
  const CaptureResult captured = capture_.Capture();
  if (captured.route == CaptureRoute::Busy) return;
  // Read with our window in front (GNOME's route), the primary selection is
  // timed apart from one read while the program in front still had it.
  timing.SetRoute(focus_first && captured.route == CaptureRoute::PrimarySelection
                      ? "focus-read"
                      : RouteName(captured.route));

  if (!focus_first) ComeForward();
  form_.CapturedText(captured.text);
}

bool HotKeyLookup::OwnWindowInFront() const {
  if (!form_.ShowMainForm()) return false;
  // Brought forward by a press a moment ago, the window may not have the
  // focus yet: a second press counts as one made over it.
  const bool just_brought =
      brought_at_ && std::chrono::steady_clock::now() - *brought_at_ < kFocusSettle;
  return just_brought || window_.HasFocus();
}

void HotKeyLookup::ComeForward() {
  form_.Show();
  window_.TakeFocus();
  brought_at_ = std::chrono::steady_clock::now();
  window_.KeyboardMoved();
}

}  // namespace velnor
