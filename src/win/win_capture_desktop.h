// Capturing the selected word on Windows: the clipboard, read by its
// sequence number, and the program in front.  Windows has no primary
// selection, so every capture types the copy keys, with the user's
// clipboard kept and put back around them.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "input/capture_desktop.h"
#include "input/clipboard_keeping.h"
#include "win/win_kept_clipboard.h"

namespace velnor {

class WinCaptureDesktop final : public CaptureDesktop {
 public:
  // `owner` owns the clipboard while we write it, and its thread runs the
  // timers that put the clipboard back when another program held it.
  // `notice_changed` is called when Notice() says something new.
  explicit WinCaptureDesktop(HWND owner, std::function<void()> notice_changed = {})
      : owner_(owner), notice_changed_(std::move(notice_changed)) {}
  ~WinCaptureDesktop() override;
  WinCaptureDesktop(const WinCaptureDesktop&) = delete;
  WinCaptureDesktop& operator=(const WinCaptureDesktop&) = delete;

  void ReleaseKeyboardGrab() override {}  // a registered hot key grabs nothing
  bool FocusedProgramOwnsPrimary() override { return false; }
  bool FocusedProgramIsTerminal() override;
  void WaitForKeysReleased(int timeout_ms) override;
  std::optional<std::string> ReadPrimary(int) override { return std::nullopt; }
  void SaveClipboard() override;
  bool ClipboardSaved() const override { return kept_; }
  void ClearClipboard() override;
  std::optional<std::string> WaitForClipboardText(int timeout_ms) override;
  void RestoreClipboard() override;

  // Why the last capture left the clipboard alone; empty when it did not.
  const std::string& Notice() const { return notice_; }

 private:
  enum class Pending { kNothing, kRetrying, kWatching };
  bool Open();
  bool TryToRestore();
  void Schedule(Pending pending, int delay_ms);
  void Stop();
  void TimerFired();
  LateCopyWatch::Text TextOnClipboard();
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD);
  void SetNotice(std::string notice);

  HWND owner_;
  std::function<void()> notice_changed_;
  std::string notice_;
  std::vector<KeptClipboardData> saved_;
  // Whether the last save kept the clipboard, and whether what it kept
  // still waits to be put back (the clipboard holds the selected word).
  bool kept_ = false;
  bool awaiting_restore_ = false;
  bool text_found_ = false;
  DWORD cleared_at_ = 0;
  Pending pending_ = Pending::kNothing;
  int retries_done_ = 0;
  std::optional<LateCopyWatch> late_copy_;
};

}  // namespace velnor
