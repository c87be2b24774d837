#include "win/win_capture_desktop.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string_view>

#include "input/windows_terminals.h"
#include "win/win_message_pump.h"
#include "win/win_text.h"

namespace velnor {
namespace {

// Whether the clipboard's owner answers at all: a format it renders only
// when asked would block us, and the clipboard with us, for as long as it
// does not.  Asked with the clipboard closed.
OwnerAnswer AskClipboardOwner() {
  const HWND owner = GetClipboardOwner();
  if (owner == nullptr || !IsWindow(owner)) return OwnerAnswer::kNone;
  DWORD process = 0;
  GetWindowThreadProcessId(owner, &process);
  if (process == GetCurrentProcessId()) return OwnerAnswer::kAnswered;
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(owner, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 250, &result) != 0
             ? OwnerAnswer::kAnswered
             : OwnerAnswer::kSilent;
}

// The formats on the open clipboard, in its order.
std::vector<std::uint32_t> OfferedFormats() {
  std::vector<std::uint32_t> formats;
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format))
    formats.push_back(format);
  return formats;
}

bool ModifierDown() {
  static const int kKeys[] = {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LWIN, VK_RWIN};
  for (int key : kKeys)
    if (GetAsyncKeyState(key) & 0x8000) return true;
  return false;
}

}  // namespace

// A hot key's press goes through WinHotKeyCapture, which knows its key and
// the program in front; these serve a capture made without one.
bool WinCaptureDesktop::FocusedProgramIsTerminal() {
  wchar_t window_class[256] = L"";
  if (const HWND front = GetForegroundWindow()) GetClassNameW(front, window_class, 256);
  return IsWindowsTerminal(Utf8FromWide(window_class), {});
}

void WinCaptureDesktop::WaitForKeysReleased(int timeout_ms) {
  PumpMessagesUntil([] { return !ModifierDown(); }, timeout_ms);
}

WinCaptureDesktop::~WinCaptureDesktop() { Stop(); }

bool WinCaptureDesktop::Open() {
  // Another program may hold the clipboard for a moment.
  return PumpMessagesUntil([this] { return OpenClipboard(owner_) != FALSE; }, 200);
}

void WinCaptureDesktop::SaveClipboard() {
  Stop();
  text_found_ = false;
  if (awaiting_restore_) {
    // The clipboard still holds the word an earlier capture copied; the
    // user's own is the copy kept then.
    kept_ = true;
    return;
  }
  saved_.clear();
  kept_ = false;
  // Whether the owner answers first, before the clipboard is opened: it is
  // never held open across a wait.
  const DWORD asked_at = GetClipboardSequenceNumber();
  const OwnerAnswer owner = AskClipboardOwner();
  KeepingVerdict verdict = DecideKeeping(true, owner);
  if (verdict.keep) {
    bool opened = Open();
    // Changed meanwhile: a new owner, not asked yet.
    if (opened && GetClipboardSequenceNumber() != asked_at) {
      CloseClipboard();
      opened = false;
    }
    verdict = DecideKeeping(opened, owner);
    if (opened) {
      for (const KeptFormat& format : FormatsToKeep(OfferedFormats()))
        if (auto data = KeptClipboardData::Take(format, GetClipboardData(format.id)))
          saved_.push_back(std::move(*data));
      CloseClipboard();
    }
  }
  kept_ = verdict.keep;
  awaiting_restore_ = kept_;
  SetNotice(std::move(verdict.notice));
}

void WinCaptureDesktop::ClearClipboard() {
  if (!kept_) return;
  if (Open()) {
    EmptyClipboard();
    CloseClipboard();
  }
  cleared_at_ = GetClipboardSequenceNumber();
}

std::optional<std::string> WinCaptureDesktop::WaitForClipboardText(int timeout_ms) {
  std::optional<std::string> text;
  DWORD asked_at = cleared_at_;
  bool owner_silent = false;
  PumpMessagesUntil(
      [&] {
        // Nothing new since we emptied it: no need to open it.
        const DWORD sequence = GetClipboardSequenceNumber();
        if (sequence == cleared_at_) return false;
        // A copy rendered only when asked, by a program that does not
        // answer, would block us with the clipboard open.
        if (sequence != asked_at) {
          asked_at = sequence;
          owner_silent = AskClipboardOwner() == OwnerAnswer::kSilent;
        }
        if (owner_silent) return false;
        if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner_)) return false;
        if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
          if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            const std::size_t limit = GlobalSize(data) / sizeof(wchar_t);
            text = Utf8FromWide({wide, wcsnlen(wide, limit)});
            GlobalUnlock(data);
          }
        }
        CloseClipboard();
        return text.has_value();
      },
      timeout_ms);
  if (text && !text->empty()) text_found_ = true;
  return text;
}

void WinCaptureDesktop::RestoreClipboard() {
  // Nothing kept: the clipboard was never touched.
  if (!kept_) return;
  if (TryToRestore()) return;
  // Held by another program: tried again from a timer, the window going on
  // meanwhile.
  retries_done_ = 0;
  Schedule(Pending::kRetrying, *RestoreRetryDelayMs(0));
}

bool WinCaptureDesktop::TryToRestore() {
  if (!OpenClipboard(owner_)) return false;
  EmptyClipboard();
  for (const KeptClipboardData& format : saved_) format.PutBack();
  if (!saved_.empty()) MarkClipboardAsNotForHistory();
  CloseClipboard();
  awaiting_restore_ = false;
  if (text_found_) {
    Stop();
    saved_.clear();
  } else {
    // No text came: the program in front may still copy its word late.
    late_copy_.emplace(GetClipboardSequenceNumber(), static_cast<std::int64_t>(GetTickCount64()));
    Schedule(Pending::kWatching, LateCopyWatch::kLookEveryMs);
  }
  return true;
}

void WinCaptureDesktop::Schedule(Pending pending, int delay_ms) {
  pending_ = pending;
  // Our own address is the timer's number: the callback finds us by it.
  SetTimer(owner_, reinterpret_cast<UINT_PTR>(this), static_cast<UINT>(delay_ms), &OnTimer);
}

void WinCaptureDesktop::Stop() {
  if (pending_ != Pending::kNothing) KillTimer(owner_, reinterpret_cast<UINT_PTR>(this));
  pending_ = Pending::kNothing;
  late_copy_.reset();
}

void CALLBACK WinCaptureDesktop::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
  reinterpret_cast<WinCaptureDesktop*>(id)->TimerFired();
}

void WinCaptureDesktop::TimerFired() {
  if (pending_ == Pending::kRetrying) {
    if (TryToRestore()) {
      if (pending_ == Pending::kRetrying) Stop();
      return;
    }
    if (const std::optional<int> delay = RestoreRetryDelayMs(++retries_done_)) {
      Schedule(Pending::kRetrying, *delay);
    } else {
      // Given up for now: the copy is kept, and the next capture puts it back.
      Stop();
    }
    return;
  }
  if (pending_ != Pending::kWatching || !late_copy_) {
    Stop();
    return;
  }
  const DWORD sequence = GetClipboardSequenceNumber();
  const LateCopyWatch::Text text =
      late_copy_->Changed(sequence) ? TextOnClipboard() : LateCopyWatch::Text::kOurs;
  switch (late_copy_->Look(sequence, text, static_cast<std::int64_t>(GetTickCount64()))) {
    case LateCopyWatch::Verdict::kKeepWatching:
      break;
    case LateCopyWatch::Verdict::kRestoreAgain:
      // Once: what the restore finds after this is the user's.
      text_found_ = true;
      late_copy_.reset();
      awaiting_restore_ = true;
      if (!TryToRestore()) {
        retries_done_ = 0;
        Schedule(Pending::kRetrying, *RestoreRetryDelayMs(0));
      }
      break;
    case LateCopyWatch::Verdict::kDone:
      Stop();
      saved_.clear();
      break;
  }
}

LateCopyWatch::Text WinCaptureDesktop::TextOnClipboard() {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return LateCopyWatch::Text::kNone;
  const auto ours = std::find_if(saved_.begin(), saved_.end(), [](const KeptClipboardData& data) {
    return data.Format() == CF_UNICODETEXT;
  });
  // Read only from an owner that answers; any other text is a copy.
  if (ours == saved_.end() || AskClipboardOwner() == OwnerAnswer::kSilent ||
      !OpenClipboard(owner_))
    return LateCopyWatch::Text::kOther;
  bool same = false;
  if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      const std::wstring_view now(wide, wcsnlen(wide, GlobalSize(data) / sizeof(wchar_t)));
      const auto* kept = reinterpret_cast<const wchar_t*>(ours->Bytes().data());
      same = now == std::wstring_view(kept, wcsnlen(kept, ours->Bytes().size() / sizeof(wchar_t)));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return same ? LateCopyWatch::Text::kOurs : LateCopyWatch::Text::kOther;
}

void WinCaptureDesktop::SetNotice(std::string notice) {
  if (notice == notice_) return;
  notice_ = std::move(notice);
  if (notice_changed_) notice_changed_();
}

}  // namespace velnor
