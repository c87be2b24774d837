// A lookup hot key's capture on Windows: the clipboard is the
// WinCaptureDesktop's; this adds what the press itself knows (its key, the
// program in front), so that only the keys it holds are waited for, a
// terminal gets Ctrl+Insert alone, a program our keys cannot reach is told
// about instead of typed into, and the window can say why no word came.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "input/capture_desktop.h"
#include "input/capture_notice.h"
#include "win/win_front_program.h"

namespace velnor {

class WinHotKeyCapture final : public CaptureDesktop {
 public:
  // `clipboard` must outlive this; `owner` opens the clipboard to read it.
  WinHotKeyCapture(CaptureDesktop& clipboard, HWND owner) : clipboard_(clipboard), owner_(owner) {}

  // WM_HOTKEY's lParam, before the capture: the modifiers held and the key.
  void Pressed(LPARAM hot_key);
  // After it: what the window should say; empty when a word came.  A
  // program out of reach is told about once until the clipboard changes.
  std::string Notice();

  bool ReadsSelectionWithOurFocus() const override {
    return clipboard_.ReadsSelectionWithOurFocus();
  }
  void ExpectOurFocus() override { clipboard_.ExpectOurFocus(); }
  bool CanTypeCopyKeys() const override { return !front_.out_of_reach; }
  void ReleaseKeyboardGrab() override { clipboard_.ReleaseKeyboardGrab(); }
  // A program out of reach has no selection we can read; the clipboard
  // the user copied into after our notice stands in for one.
  bool FocusedProgramOwnsPrimary() override;
  std::optional<std::string> ReadPrimary(int timeout_ms) override;
  bool FocusedProgramIsTerminal() override;
  bool TerminalsCopyWithCtrlInsert() const override { return true; }
  void WaitForKeysReleased(int timeout_ms) override;
  void SaveClipboard() override { clipboard_.SaveClipboard(); }
  bool ClipboardSaved() const override { return clipboard_.ClipboardSaved(); }
  void ClearClipboard() override;
  std::optional<std::string> WaitForClipboardText(int timeout_ms) override;
  void RestoreClipboard() override { clipboard_.RestoreClipboard(); }

 private:
  CaptureDesktop& clipboard_;
  HWND owner_;
  std::uint8_t key_ = 0;
  WinFrontProgram front_;
  CopyByHand copy_by_hand_;
  bool keys_typed_ = false;
  bool text_came_ = false;
};

}  // namespace velnor
