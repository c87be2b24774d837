#include "input/selection_capture.h"

#include <iterator>

#include "input/script_text.h"

namespace velnor {
namespace {

class RunningFlag {
 public:
  explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;
  ~RunningFlag() { flag_ = false; }

 private:
  bool& flag_;
};

// Puts the saved clipboard back when a step throws; on the normal path the
// restore is called directly, so that its own failure is reported.
class ClipboardRestorer {
 public:
  explicit ClipboardRestorer(CaptureDesktop& desktop) : desktop_(desktop) {}
  ClipboardRestorer(const ClipboardRestorer&) = delete;
  ClipboardRestorer& operator=(const ClipboardRestorer&) = delete;
  ~ClipboardRestorer() {
    if (!done_) {
      try {
        desktop_.RestoreClipboard();
      } catch (...) {  // already unwinding: the first failure is the one reported
      }
    }
  }
  void Restore() {
    done_ = true;
    desktop_.RestoreClipboard();
  }

 private:
  CaptureDesktop& desktop_;
  bool done_ = false;
};

bool HasText(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

CaptureResult SelectionCapture::Capture() {
  if (running_) {
    // This press's key holds the keyboard until it is let go, and the copy
    // keys the running capture still has to type would come back to us.
    desktop_.ReleaseKeyboardGrab();
    return {CaptureRoute::Busy, std::nullopt};
  }
  RunningFlag running(running_);

  desktop_.ReleaseKeyboardGrab();
  if (desktop_.FocusedProgramOwnsPrimary()) {
    std::optional<std::string> primary = desktop_.ReadPrimary(kPrimaryTimeoutMs);
    if (primary && !TrimControlsAndSpace(*primary).empty()) {
      return {CaptureRoute::PrimarySelection, std::move(primary)};
    }
  }
  if (!desktop_.CanTypeCopyKeys()) return {CaptureRoute::PrimaryOnly, std::nullopt};
  // Ctrl+C would interrupt the program running in a terminal.
  if (desktop_.FocusedProgramIsTerminal()) {
    if (!desktop_.TerminalsCopyWithCtrlInsert()) return {CaptureRoute::Terminal, std::nullopt};
    return {CaptureRoute::Terminal, CopyWithKeys(kTerminalCopyScripts)};
  }
  return {CaptureRoute::CopyKeys, CopyWithKeys(kCopyScripts)};
}

std::optional<std::string> SelectionCapture::CopyWithKeys(std::span<const char* const> scripts) {
  desktop_.WaitForKeysReleased(kKeyReleaseTimeoutMs);
  desktop_.SaveClipboard();
  if (!desktop_.ClipboardSaved()) return std::nullopt;
  ClipboardRestorer restorer(desktop_);
  try {
    desktop_.ClearClipboard();
  } catch (...) {  // a clipboard that cannot be emptied now: the copy may still work
  }

  std::optional<std::string> text;
  send_key_.TitleText.clear();
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    send_key_.Keys = scripts[i];
    send_key_.execute();
    const bool last = i + 1 == scripts.size();
    text = desktop_.WaitForClipboardText(last ? kLastClipboardTimeoutMs : kClipboardTimeoutMs);
    if (HasText(text)) break;
  }
  restorer.Restore();
  return HasText(text) ? text : std::nullopt;
}

}  // namespace velnor
