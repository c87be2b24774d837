// The main window's tooltips: why the word box's word is marked, and the
// whole meaning where the translation area cannot show all of it.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <string>

namespace velnor {

class WinToolTips {
 public:
  // Tooltips over `control` (a child of `owner`) and over a rectangle of
  // `owner`'s own client area.
  WinToolTips(HINSTANCE instance, HWND owner, HWND control);
  ~WinToolTips();
  WinToolTips(const WinToolTips&) = delete;
  WinToolTips& operator=(const WinToolTips&) = delete;

  // Empty text: no tooltip.
  void SetControlText(const std::wstring& text);
  void SetArea(const RECT& area);
  void SetAreaText(const std::wstring& text);

 private:
  TOOLINFOW Tool(bool control) const;
  void Update(bool control, const std::wstring& text);

  HWND owner_;
  HWND control_;
  HWND tips_ = nullptr;
  std::wstring control_text_;
  std::wstring area_text_;
};

}  // namespace velnor
