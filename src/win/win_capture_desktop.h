// Capturing the selected word on Windows: the clipboard, read by its
// sequence number, and the program in front.  Windows has no primary
// selection, so every capture types the copy keys.
#pragma once

#include <windows.h>

#include <vector>

#include "input/capture_desktop.h"

namespace velnor {

class WinCaptureDesktop final : public CaptureDesktop {
 public:
  // `owner` owns the clipboard while we write it.
  explicit WinCaptureDesktop(HWND owner) : owner_(owner) {}

  void ReleaseKeyboardGrab() override {}  // a registered hot key grabs nothing
  bool FocusedProgramOwnsPrimary() override { return false; }
  bool FocusedProgramIsTerminal() override;
  void WaitForKeysReleased(int timeout_ms) override;
  std::optional<std::string> ReadPrimary(int) override { return std::nullopt; }
  void SaveClipboard() override;
  void ClearClipboard() override;
  std::optional<std::string> WaitForClipboardText(int timeout_ms) override;
  void RestoreClipboard() override;

 private:
  struct Format {
    UINT id = 0;
    std::vector<unsigned char> bytes;
  };
  bool Open();

  HWND owner_;
  std::vector<Format> saved_;
  DWORD cleared_at_ = 0;
};

// Whether `window_class` is that of a console or a terminal emulator.
bool IsTerminalWindowClass(const wchar_t* window_class);

}  // namespace velnor
