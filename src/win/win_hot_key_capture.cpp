/*
 * Carries one hot key press through its capture, adding what the press knows to the clipboard work
 * of the wrapped desktop. Pressed comes first: it records the key and the program in front and
 * clears both flags. The clipboard steps then set the flags, and Notice reads them at the end.
 * Only copy_by_hand_ carries over from one press to the next.
 */
#include "win/win_hot_key_capture.h"

#include <cwchar>

#include "input/hot_key_press.h"
#include "input/windows_terminals.h"
#include "win/win_message_pump.h"
#include "win/win_text.h"

namespace velnor {

// Pressed hands on the modifier bits from Windows unconverted, so the two sets must agree.
static_assert(kHotKeyAlt == MOD_ALT && kHotKeyCtrl == MOD_CONTROL && kHotKeyShift == MOD_SHIFT &&
              kHotKeyWin == MOD_WIN);

void WinHotKeyCapture::Pressed(LPARAM hot_key) {
  // At once, while the user still holds the modifiers.
  if (HotKeyNeedsMaskKey(LOWORD(hot_key))) TapUnassignedKey();
  // For Ctrl+Alt+D the lParam is 0x00440003: the low word 3 is MOD_ALT | MOD_CONTROL, the high
  // word 0x44 is the D key.
  key_ = static_cast<std::uint8_t>(HIWORD(hot_key));
  front_ = FindFrontProgram();
  keys_typed_ = text_came_ = false;
}

std::string WinHotKeyCapture::Notice() {
  if (front_.out_of_reach) {
    if (text_came_) return {};
    copy_by_hand_.Told(GetClipboardSequenceNumber());
    return CaptureNoticeText(CaptureOutcome::kOutOfReach);
  }
  return CaptureNoticeText(keys_typed_ && !text_came_ ? CaptureOutcome::kNothingCame
                                                      : CaptureOutcome::kWord);
}

bool WinHotKeyCapture::FocusedProgramOwnsPrimary() {
  return front_.out_of_reach && copy_by_hand_.ClipboardCopied(GetClipboardSequenceNumber());
}

std::optional<std::string> WinHotKeyCapture::ReadPrimary(int timeout_ms) {
  std::optional<std::string> text;
  // Opening fails while another window holds the clipboard, so it is tried again until the
  // timeout.
  if (!PumpMessagesUntil([this] { return OpenClipboard(owner_) != FALSE; }, timeout_ms))
    return text;
  if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      // GlobalSize counts bytes and may exceed the text; the bound also stops the scan where a
      // terminator is missing.
      text = Utf8FromWide({wide, wcsnlen(wide, GlobalSize(data) / sizeof(wchar_t))});
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  text_came_ = text && !text->empty();
  return text;
}

bool WinHotKeyCapture::FocusedProgramIsTerminal() {
  return IsWindowsTerminal(front_.window_class, front_.executable);
}

void WinHotKeyCapture::WaitForKeysReleased(int timeout_ms) {
  const auto keys = KeysHeldByHotKey(key_);
  PumpMessagesUntil(
      [&keys] {
        // The high bit means the key is down now; zero entries are skipped.
        for (const std::uint8_t key : keys)
          if (key != 0 && (GetAsyncKeyState(key) & 0x8000)) return false;
        return true;
      },
      timeout_ms);
}

void WinHotKeyCapture::ClearClipboard() {
  // Only a copy that goes ahead clears it.
  keys_typed_ = true;
  clipboard_.ClearClipboard();
}

std::optional<std::string> WinHotKeyCapture::WaitForClipboardText(int timeout_ms) {
  std::optional<std::string> text = clipboard_.WaitForClipboardText(timeout_ms);
  if (text && !text->empty()) text_came_ = true;
  return text;
}

}  // namespace velnor
