#include "win/win_tooltips.h"

namespace velnor {
namespace {

constexpr UINT_PTR kAreaTool = 1;
// Long meanings wrap at this width rather than run across the screen.
constexpr int kWidestTip = 400;
// A tooltip asked for while its text was empty comes up with the new text
// without the user moving the mouse away first.
constexpr int kShowForMs = 30000;

}  // namespace

WinToolTips::WinToolTips(HINSTANCE instance, HWND owner, HWND control)
    : owner_(owner), control_(control) {
  tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                          WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, nullptr);
  if (tips_ == nullptr) return;
  SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, kWidestTip);
  SendMessageW(tips_, TTM_SETDELAYTIME, TTDT_AUTOPOP, kShowForMs);
  for (const bool control_tool : {true, false}) {
    TOOLINFOW tool = Tool(control_tool);
    SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

WinToolTips::~WinToolTips() {
  if (tips_ != nullptr) DestroyWindow(tips_);
}

TOOLINFOW WinToolTips::Tool(bool control) const {
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = owner_;
  // The tooltip watches the mouse over the tool itself: no relaying.
  tool.uFlags = TTF_SUBCLASS | (control ? TTF_IDISHWND : 0);
  tool.uId = control ? reinterpret_cast<UINT_PTR>(control_) : kAreaTool;
  tool.lpszText = const_cast<wchar_t*>((control ? control_text_ : area_text_).c_str());
  return tool;
}

void WinToolTips::Update(bool control, const std::wstring& text) {
  (control ? control_text_ : area_text_) = text;
  if (tips_ == nullptr) return;
  TOOLINFOW tool = Tool(control);
  SendMessageW(tips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  // An empty tooltip is not shown; one on screen with its text gone goes.
  if (text.empty()) SendMessageW(tips_, TTM_POP, 0, 0);
}

void WinToolTips::SetControlText(const std::wstring& text) {
  if (text != control_text_) Update(true, text);
}

void WinToolTips::SetAreaText(const std::wstring& text) {
  if (text != area_text_) Update(false, text);
}

void WinToolTips::SetArea(const RECT& area) {
  if (tips_ == nullptr) return;
  TOOLINFOW tool = Tool(false);
  tool.rect = area;
  SendMessageW(tips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace velnor
