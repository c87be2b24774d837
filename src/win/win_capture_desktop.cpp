/*
 * Takes the selected text by way of the clipboard and puts the former contents back. The calls
 * lean on each other: SaveClipboard fills saved_, ClearClipboard empties the clipboard and notes
 * its sequence number, WaitForClipboardText takes a different number as the sign of new data, and
 * RestoreClipboard writes saved_ back. Waits go through PumpMessagesUntil with a time limit.
 */
#include "win/win_capture_desktop.h"

#include <cstring>
#include <cwchar>

#include "win/win_message_pump.h"
#include "win/win_text.h"

namespace velnor {
namespace {

// Formats whose data is a GDI or metafile handle, or drawn by their owner:
// not memory that can be copied and put back.
bool IsHandleFormat(UINT format) {
  switch (format) {
    case CF_BITMAP: case CF_METAFILEPICT: case CF_PALETTE: case CF_ENHMETAFILE:
    case CF_OWNERDISPLAY: case CF_DSPBITMAP: case CF_DSPMETAFILEPICT: case CF_DSPENHMETAFILE:
      return true;
    default:
      return format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST;
  }
}

// The high bit of GetAsyncKeyState means the key is down now. The scan starts at 0x08, past the
// mouse buttons, and passes over VK_PACKET, which stands for injected Unicode text and not for a
// key.
bool AnyKeyDown() {
  static const int kKeys[] = {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LWIN, VK_RWIN};
  for (int key : kKeys)
    if (GetAsyncKeyState(key) & 0x8000) return true;
  // Any other key, the hot key's own above all.
  for (int key = 0x08; key <= 0xFE; ++key)
    if (key != VK_PACKET && (GetAsyncKeyState(key) & 0x8000)) return true;
  return false;
}

}  // namespace

bool IsTerminalWindowClass(const wchar_t* window_class) {
  return std::wcscmp(window_class, L"ConsoleWindowClass") == 0 ||
         std::wcscmp(window_class, L"CASCADIA_HOSTING_WINDOW_CLASS") == 0 ||
         std::wcscmp(window_class, L"mintty") == 0;
}

bool WinCaptureDesktop::FocusedProgramIsTerminal() {
  wchar_t window_class[256] = L"";
  // With no window in front the class stays empty and matches none, so the answer is false.
  if (const HWND front = GetForegroundWindow()) GetClassNameW(front, window_class, 256);
  return IsTerminalWindowClass(window_class);
}

void WinCaptureDesktop::WaitForKeysReleased(int timeout_ms) {
  PumpMessagesUntil([] { return !AnyKeyDown(); }, timeout_ms);
}

bool WinCaptureDesktop::Open() {
  // Another program may hold the clipboard for a moment.
  return PumpMessagesUntil([this] { return OpenClipboard(owner_) != FALSE; }, 200);
}

void WinCaptureDesktop::SaveClipboard() {
  saved_.clear();
  if (!Open()) return;
  // Formats come in the order they were placed, and RestoreClipboard sets them in that order,
  // since programs may take the first one they know.
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
    if (IsHandleFormat(format)) continue;
    const HANDLE data = GetClipboardData(format);
    if (data == nullptr) continue;
    const SIZE_T size = GlobalSize(data);
    const void* bytes = GlobalLock(data);
    if (bytes == nullptr) continue;
    const auto* first = static_cast<const unsigned char*>(bytes);
    saved_.push_back({format, std::vector<unsigned char>(first, first + size)});
    GlobalUnlock(data);
  }
  CloseClipboard();
}

void WinCaptureDesktop::ClearClipboard() {
  if (Open()) {
    EmptyClipboard();
    CloseClipboard();
  }
  // Read after emptying, which itself changes the number: an earlier reading would make our own
  // change look like newly copied text.
  cleared_at_ = GetClipboardSequenceNumber();
}

std::optional<std::string> WinCaptureDesktop::WaitForClipboardText(int timeout_ms) {
  std::optional<std::string> text;
  PumpMessagesUntil(
      [&] {
        // Nothing new since we emptied it: no need to open it.
        if (GetClipboardSequenceNumber() == cleared_at_) return false;
        if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner_)) return false;
        if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
          if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The text ends at its terminator or at the block's end, whichever comes first: a
            // 12-byte block gives at most 6 characters.
            const std::size_t limit = GlobalSize(data) / sizeof(wchar_t);
            text = Utf8FromWide({wide, wcsnlen(wide, limit)});
            GlobalUnlock(data);
          }
        }
        CloseClipboard();
        return text.has_value();
      },
      timeout_ms);
  return text;
}

void WinCaptureDesktop::RestoreClipboard() {
  if (!Open()) return;
  // Emptying also makes owner_ the clipboard's owner, which setting data needs.
  EmptyClipboard();
  for (const Format& format : saved_) {
    // A movable block of zero bytes has no memory to lock, so an empty format gets one byte.
    const HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, format.bytes.empty() ? 1 : format.bytes.size());
    if (copy == nullptr) continue;
    if (void* bytes = GlobalLock(copy)) {
      if (!format.bytes.empty()) std::memcpy(bytes, format.bytes.data(), format.bytes.size());
      GlobalUnlock(copy);
    }
    // The clipboard owns the memory once it is set.
    if (SetClipboardData(format.id, copy) == nullptr) GlobalFree(copy);
  }
  CloseClipboard();
  saved_.clear();
}

}  // namespace velnor
