#include "win/win_layout_check.h"

#include <commctrl.h>

#include <algorithm>

namespace velnor {
namespace {

std::wstring ClassOf(HWND control) {
  wchar_t name[64] = L"";
  GetClassNameW(control, name, 64);
  return name;
}

std::wstring TextOf(HWND control) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), int(text.size()))));
  // An ampersand only underlines the letter after it.
  text.erase(std::remove(text.begin(), text.end(), L'&'), text.end());
  return text;
}

BOOL CALLBACK CheckControl(HWND control, LPARAM parameter) {
  auto& cut = *reinterpret_cast<std::vector<std::wstring>*>(parameter);
  const std::wstring type = ClassOf(control);
  // Edits and hot-key boxes scroll their text: only its height counts.
  const bool scrolls =
      lstrcmpiW(type.c_str(), L"Edit") == 0 || lstrcmpiW(type.c_str(), HOTKEY_CLASSW) == 0;
  const std::wstring text = scrolls ? std::wstring() : TextOf(control);
  if (text.empty() && !scrolls) return TRUE;
  RECT client{};
  GetClientRect(control, &client);
  const HDC dc = GetDC(control);
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SIZE extent{0, metrics.tmHeight};
  if (!text.empty()) GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  extent.cy = std::max<LONG>(extent.cy, metrics.tmHeight);
  LONG width = client.right;
  const LONG kind = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
  if (lstrcmpiW(type.c_str(), L"Button") == 0 &&
      (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON ||
       kind == BS_AUTORADIOBUTTON))
    // The box itself and the gap after it.
    width -= GetSystemMetricsForDpi(SM_CXMENUCHECK, GetDpiForWindow(control)) + 4;
  if (extent.cx > width || extent.cy > client.bottom)
    cut.push_back(type + L" '" + text + L"': needs " + std::to_wstring(extent.cx) + L"x" +
                  std::to_wstring(extent.cy) + L", has " + std::to_wstring(width) + L"x" +
                  std::to_wstring(client.bottom));
  return TRUE;
}

}  // namespace

std::vector<std::wstring> ControlsCut(HWND window) {
  std::vector<std::wstring> cut;
  EnumChildWindows(window, &CheckControl, reinterpret_cast<LPARAM>(&cut));
  return cut;
}

}  // namespace velnor
