/*
 * Describes the program that has the foreground and brings a window of ours to it.
 * FindFrontProgram fills its result step by step and returns early with what it has so far, so a
 * field left empty means its step was not reached or gave nothing. No state is kept between calls:
 * each one asks Windows afresh, so two in a row may see different windows in front.
 */
#include "win/win_front_program.h"

#include <optional>

#include "input/capture_notice.h"
#include "input/hot_key_press.h"
#include "win/win_text.h"

namespace velnor {
namespace {

// The last part of a process token's mandatory label: 0x2000 medium,
// 0x3000 high (elevated).
std::optional<std::uint32_t> IntegrityLevel(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return std::nullopt;
  std::optional<std::uint32_t> level;
  // The SID lies in this same buffer behind the label, and Label.Sid points into it, so the level
  // is read out before the function returns.
  alignas(TOKEN_MANDATORY_LABEL) unsigned char buffer[128];
  DWORD size = 0;
  if (GetTokenInformation(token, TokenIntegrityLevel, buffer, sizeof buffer, &size)) {
    const PSID sid = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(buffer)->Label.Sid;
    if (const UCHAR* count = GetSidSubAuthorityCount(sid); count != nullptr && *count > 0)
      level = *GetSidSubAuthority(sid, *count - 1);
  }
  CloseHandle(token);
  return level;
}

bool OursInFront() {
  DWORD process = 0;
  // With no foreground window the id stays 0, which never matches ours.
  if (const HWND front = GetForegroundWindow()) GetWindowThreadProcessId(front, &process);
  return process == GetCurrentProcessId();
}

}  // namespace

WinFrontProgram FindFrontProgram() {
  WinFrontProgram found;
  const HWND front = GetForegroundWindow();
  if (front == nullptr) return found;
  wchar_t window_class[256] = L"";
  GetClassNameW(front, window_class, 256);
  found.window_class = Utf8FromWide(window_class);
  DWORD id = 0;
  GetWindowThreadProcessId(front, &id);
  // For a window of our own only the class is filled in, and it counts as within reach.
  if (id == 0 || id == GetCurrentProcessId()) return found;
  // Even this least of rights is refused for some processes above us: the
  // refusal says as much as their level would.
  std::optional<std::uint32_t> theirs;
  if (const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id)) {
    wchar_t path[MAX_PATH] = L"";
    DWORD length = MAX_PATH;
    // On success length becomes the count of characters without the terminator. A path too long
    // for the buffer fails and leaves executable empty.
    if (QueryFullProcessImageNameW(process, 0, path, &length))
      found.executable = Utf8FromWide({path, length});
    theirs = IntegrityLevel(process);
    CloseHandle(process);
  }
  found.out_of_reach = OutOfReachOfOurKeys(theirs, IntegrityLevel(GetCurrentProcess()));
  return found;
}

void TapUnassignedKey() {
  INPUT input[2]{};
  for (int i = 0; i < 2; ++i) {
    input[i].type = INPUT_KEYBOARD;
    input[i].ki.wVk = kUnassignedVirtualKey;
    input[i].ki.dwFlags = i == 1 ? KEYEVENTF_KEYUP : 0;
  }
  // Both events go in one call, so no other input can come between key down and key up.
  SendInput(2, input, sizeof(INPUT));
}

void BringForeground(HWND window) {
  SetForegroundWindow(window);
  if (OursInFront()) return;
  TapUnassignedKey();
  SetForegroundWindow(window);
}

bool DesktopWindowInFront() {
  const HWND front = GetForegroundWindow();
  if (front == nullptr) return false;
  if (front == GetDesktopWindow()) return true;
  wchar_t window_class[16] = L"";
  // A longer class name is cut to 15 characters, so it still cannot equal this six-character one.
  GetClassNameW(front, window_class, 16);
  return std::wstring_view(window_class) == L"#32769";
}

}  // namespace velnor
