/*
 * Turns the steps of a keystroke script into input events that Windows delivers as if typed.
 * ModifierDown notes in held_by_user_ whether the user holds the key already, and the matching
 * ModifierUp relies on that note, so the two must come in pairs. Waiting goes through the message
 * pump, so the window keeps answering during a script.
 */
#include "win/win_keystroke_player.h"

#include <windows.h>

#include <string>
#include <vector>

#include "win/win_message_pump.h"
#include "win/win_text.h"

namespace velnor {
namespace {

BYTE VirtualKeyOf(ScriptModifier modifier) {
  switch (modifier) {
    case ScriptModifier::Shift:
      return VK_SHIFT;
    case ScriptModifier::Alt:
      return VK_MENU;
    case ScriptModifier::Ctrl:
      break;
  }
  return VK_CONTROL;
}

// These keys share scan codes with others, such as the arrows with the numeric keypad; the
// extended flag tells them apart.
bool IsExtendedKey(BYTE key) {
  switch (key) {
    case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_DIVIDE: case VK_NUMLOCK:
    case VK_RCONTROL: case VK_RMENU: case VK_LWIN: case VK_RWIN: case VK_APPS:
      return true;
    default:
      return false;
  }
}

void SendKey(BYTE key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0);
  SendInput(1, &input, sizeof input);
}

// The high bit is the key's state at this moment, not as of the last message the thread took.
bool IsDown(BYTE key) { return (GetAsyncKeyState(key) & 0x8000) != 0; }

// Bytes outside a to z stay as they are, so UTF-8 sequences are kept whole.
std::string FoldedAToZ(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

void WinKeystrokePlayer::ActivateWindowByTitle(std::string_view title_text) {
  struct Search {
    std::string wanted;
    HWND found = nullptr;
  } search{FoldedAToZ(std::string(title_text))};
  // EnumWindows goes from the top of the stacking order down.
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        if (!IsWindowVisible(window)) return TRUE;
        wchar_t title[512];
        const int length = GetWindowTextW(window, title, 512);
        if (FoldedAToZ(Utf8FromWide({title, static_cast<std::size_t>(length)})).find(s.wanted) ==
            std::string::npos)
          return TRUE;
        // Returning FALSE ends the enumeration, so the topmost visible match wins.
        s.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  if (search.found != nullptr) SetForegroundWindow(search.found);
}

void WinKeystrokePlayer::ModifierDown(ScriptModifier modifier) {
  const BYTE key = VirtualKeyOf(modifier);
  bool& held = held_by_user_[static_cast<int>(modifier)];
  held = IsDown(key);
  if (!held) SendKey(key, false);
}

// Goes by the note from ModifierDown: after our own press the key's present state could not tell
// ours from the user's.
void WinKeystrokePlayer::ModifierUp(ScriptModifier modifier) {
  bool& held = held_by_user_[static_cast<int>(modifier)];
  if (!held) SendKey(VirtualKeyOf(modifier), true);
  held = false;
}

void WinKeystrokePlayer::TapNamedKey(std::uint8_t virtual_key) {
  SendKey(virtual_key, false);
  SendKey(virtual_key, true);
}

void WinKeystrokePlayer::TapCharacter(unsigned char character) {
  wchar_t wide = 0;
  const char narrow = static_cast<char>(character);
  MultiByteToWideChar(1252, 0, &narrow, 1, &wide, 1);
  // The low byte is the key and bit 0x100 means Shift: 'A' on a US layout gives 0x0141, key 0x41
  // with Shift.
  const SHORT scan = VkKeyScanW(wide);
  if (scan == -1) {
    // No key types it on this layout: the character itself.
    INPUT input[2]{};
    for (int i = 0; i < 2; ++i) {
      input[i].type = INPUT_KEYBOARD;
      input[i].ki.wScan = wide;
      input[i].ki.dwFlags = KEYEVENTF_UNICODE | (i == 1 ? KEYEVENTF_KEYUP : 0);
    }
    SendInput(2, input, sizeof(INPUT));
    return;
  }
  // Shift only where the key needs it and the user does not hold it.
  const bool shift = (scan & 0x100) != 0 && !IsDown(VK_SHIFT);
  if (shift) SendKey(VK_SHIFT, false);
  TapNamedKey(static_cast<BYTE>(scan & 0xFF));
  if (shift) SendKey(VK_SHIFT, true);
}

void WinKeystrokePlayer::WaitMilliseconds(int milliseconds) {
  if (milliseconds < 0) return;
  // The condition never holds, so the time alone ends the wait, unless WM_QUIT arrives. Zero still
  // handles the messages waiting now.
  PumpMessagesUntil([] { return false; }, milliseconds);
}

}  // namespace velnor
