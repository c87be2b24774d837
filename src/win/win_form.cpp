#include "win/win_form.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

#include <vector>

#include "display/fitted_meaning.h"
#include "form/tray_events.h"
#include "form/tray_front.h"
#include "win/gdi_canvas.h"
#include "win/win_front_program.h"
#include "win/win_hot_keys.h"
#include "win/win_message_pump.h"
#include "win/win_settings.h"
#include "win/win_text.h"
#include "win/win_tooltips.h"
#include "win/win_tray_welcome.h"
#include "display/window_layout.h"
#include "text/iran_system_codec.h"

namespace velnor {
namespace {

enum ControlId : int {
  kWordBoxId = 101,
  kHistoryId,
  kNextId,
  kPreviousId,
  kLinkId,
  kOpenId = 201,
  kVelnorId,
  kHelpId,
  kExitId,
  kCopyMeaningId,
  kPreferencesId,
};
// The uninstaller ends a running copy with this command (installer.nsi).
static_assert(kExitId == 204);
constexpr UINT kTrayMessage = WM_APP + 1;
constexpr UINT kTakeFocusMessage = WM_APP + 2;
// A loss of activation this soon after a hot key moved the keyboard is the
// press's own, not the user's leaving.
constexpr ULONGLONG kKeyboardMoveMs = 300;
constexpr UINT_PTR kSettleTimer = 1;
constexpr UINT_PTR kTrayRetryTimer = 2;
constexpr UINT kTrayIconId = 1;
static_assert(kTrayLeftButtonUp == WM_LBUTTONUP && kTrayLeftDoubleClick == WM_LBUTTONDBLCLK &&
              kTrayRightButtonUp == WM_RBUTTONUP && kTrayContextMenu == WM_CONTEXTMENU &&
              kTraySelect == NIN_SELECT && kTrayKeySelect == NIN_KEYSELECT);
const ULONGLONG kFocusSettleMs = HotKeyLookup::kFocusSettle.count();

// How long a switch of the activation may take before the window in front
// is the one the user chose.
constexpr ULONGLONG kSwitchMs = 50;

// The window in front, as tray_front.h decides about it.
bool ForegroundIsAnotherProgram() {
  const HWND front = GetForegroundWindow();
  wchar_t window_class[64] = L"";
  DWORD process = 0;
  if (front != nullptr) {
    GetClassNameW(front, window_class, 64);
    GetWindowThreadProcessId(front, &process);
  }
  return AnotherProgramInFront({front != nullptr, window_class, process == GetCurrentProcessId()});
}

std::wstring ProductHost() {
  std::wstring url = WideFromUtf8(VELNOR_PRODUCT_URL);
  if (const auto scheme = url.find(L"://"); scheme != std::wstring::npos) url.erase(0, scheme + 3);
  if (const auto path = url.find(L'/'); path != std::wstring::npos) url.erase(path);
  return url;
}

HFONT PixelFont(const wchar_t* face, int pixels, bool underline) {
  LOGFONTW font{};
  font.lfHeight = -pixels;
  font.lfWeight = FW_NORMAL;
  font.lfUnderline = underline;
  font.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
  return CreateFontIndirectW(&font);
}

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), int(text.size()))));
  return text;
}

// The tray's tooltip, with why the last capture left the clipboard alone.
std::wstring TrayTip(const FormState& form, const WinCaptureDesktop* desktop) {
  std::string tip = form.TrayToolTip();
  if (desktop != nullptr && !desktop->Notice().empty()) tip += "\n" + desktop->Notice();
  return WideFromUtf8(tip);
}

}  // namespace

WinForm::WinForm(HINSTANCE instance, const std::filesystem::path& program_folder,
                 const Settings& settings, const std::string& settings_notice)
    : instance_(instance), settings_(settings), form_(*this, *this) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = &WinForm::Procedure;
  window_class.hInstance = instance_;
  window_class.hIcon = LoadIconW(instance_, L"VELNOR");
  if (window_class.hIcon == nullptr) window_class.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  // The tray and the caption show the drawing made for small sizes.
  window_class.hIconSm = static_cast<HICON>(LoadImageW(instance_, L"VELNOR", IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), 0));
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  window_class.lpszClassName = kClassName;
  RegisterClassExW(&window_class);

  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT frame{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const std::wstring title = L"Dictionary ( " + ProductHost() + L" ) ver 1.3";
  window_ = CreateWindowExW(0, kClassName, title.c_str(), style,
                            (work.left + work.right - width) / 2, (work.top + work.bottom - height) / 2,
                            width, height, nullptr, nullptr, instance_, this);
  persian_face_ = ChoosePersianFace();
  CreateControls();
  SetDpi(GetDpiForWindow(window_), nullptr);

  std::string notice = settings_notice;
  if (const std::string folder = OpenChosenDictionary(form_, settings_, program_folder);
      !folder.empty())
    notice += (notice.empty() ? "" : "\n") + folder;
  form_.SetSettingsNotice(notice);
  desktop_ = std::make_unique<WinCaptureDesktop>(window_, [this] { UpdateTrayTip(); });
  hot_key_capture_ = std::make_unique<WinHotKeyCapture>(*desktop_, window_);
  capture_ = std::make_unique<SelectionCapture>(*hot_key_capture_, send_key_);
  HotKeyLookup::Window& focus = *this;
  hot_key_lookup_ = std::make_unique<HotKeyLookup>(form_, focus, *hot_key_capture_, *capture_);

  on_screen_at_ = GetTickCount64();
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  BringForeground(window_);
  SetFocus(word_box_);
  taskbar_created_ = RegisterWindowMessageW(L"TaskbarCreated");
  AddTrayIcon();
  RegisterHotKeys();
  if (const std::string notice = form_.DictionaryNotice(); !notice.empty())
    // Said once; the window goes on with its help text.
    MessageBoxW(window_, WideFromUtf8(notice).c_str(), title.c_str(), MB_OK | MB_ICONWARNING);
}

WinForm::~WinForm() {
  if (window_ != nullptr) DestroyWindow(window_);
  form_.CloseDictionary();
  if (control_font_ != nullptr) DeleteObject(control_font_);
  if (link_font_ != nullptr) DeleteObject(link_font_);
  if (tray_icon_ != nullptr) DestroyIcon(tray_icon_);
}

void WinForm::CreateControls() {
  const auto child = [this](const wchar_t* type, const wchar_t* text, DWORD style, DWORD ex_style,
                            int id) {
    return CreateWindowExW(ex_style, type, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, window_,
                           reinterpret_cast<HMENU>(INT_PTR(id)), instance_, nullptr);
  };
  // Creation order is tab order.  SetDpi places them.
  word_box_ = child(L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, kWordBoxId);
  history_ = child(L"COMBOBOX", L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, kHistoryId);
  previous_ = child(L"BUTTON", L"<", BS_PUSHBUTTON, 0, kPreviousId);
  next_ = child(L"BUTTON", L">", BS_PUSHBUTTON, 0, kNextId);
  link_ = child(L"STATIC", ProductHost().c_str(), SS_NOTIFY, 0, kLinkId);
  tool_tips_ = std::make_unique<WinToolTips>(instance_, window_, word_box_);
}

void WinForm::SetDpi(UINT dpi, const RECT* suggested) {
  dpi_ = dpi != 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
  const auto scaled = [this](int length) {
    return MulDiv(length, int(dpi_), USER_DEFAULT_SCREEN_DPI);
  };
  // The fonts and the layout are those of 96 dots per inch, scaled.
  if (control_font_ != nullptr) DeleteObject(control_font_);
  if (link_font_ != nullptr) DeleteObject(link_font_);
  control_font_ = PixelFont(L"Tahoma", scaled(12), false);
  link_font_ = PixelFont(L"Tahoma", scaled(11), true);
  // The link is as wide as the host name needs.
  const std::wstring host = ProductHost();
  SIZE host_size{scaled(80), scaled(14)};
  if (const HDC dc = GetDC(window_)) {
    const HGDIOBJ old = SelectObject(dc, link_font_);
    GetTextExtentPoint32W(dc, host.c_str(), int(host.size()), &host_size);
    SelectObject(dc, old);
    ReleaseDC(window_, dc);
  }
  struct Place {
    HWND control;
    RECT at;  // left, top, width, height at 96 dots per inch
    HFONT font;
  };
  const Place places[] = {
      {word_box_, {9, 6, 142, 22}, control_font_}, {history_, {8, 55, 145, 200}, control_font_},
      {previous_, {8, 31, 23, 22}, control_font_}, {next_, {128, 31, 23, 22}, control_font_},
      {link_, {38, 34, 0, 16}, link_font_},
  };
  for (const Place& place : places) {
    const int width = place.control == link_ ? std::max(scaled(80), int(host_size.cx) + scaled(2))
                                             : scaled(place.at.right);
    SetWindowPos(place.control, nullptr, scaled(place.at.left), scaled(place.at.top), width,
                 scaled(place.at.bottom), SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(place.control, WM_SETFONT, reinterpret_cast<WPARAM>(place.font), FALSE);
  }
  tool_tips_->SetArea({scaled(kTranslationBounds.left), scaled(kTranslationBounds.top),
                       scaled(kTranslationBounds.right()),
                       scaled(kTranslationBounds.top + kTranslationBounds.height)});
  if (suggested != nullptr) {
    // Moved to a monitor of another scale: where Windows suggests.
    SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                 suggested->right - suggested->left, suggested->bottom - suggested->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    const LONG style = GetWindowLongW(window_, GWL_STYLE);
    RECT frame{0, 0, scaled(kClientWidth), scaled(kClientHeight)};
    AdjustWindowRectExForDpi(&frame, style, FALSE, 0, dpi_);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Centred on the work area, as it opens.
    SetWindowPos(window_, nullptr, (work.left + work.right - width) / 2,
                 (work.top + work.bottom - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(window_, nullptr, TRUE);
}

bool WinForm::PreTranslate(const MSG& message) {
  if (preferences_ && preferences_->PreTranslate(message)) return true;
  if (message.hwnd != window_ && GetParent(message.hwnd) != window_ &&
      GetParent(GetParent(message.hwnd)) != window_)
    return false;
  if (message.message == WM_KEYDOWN) {
    const bool control = GetKeyState(VK_CONTROL) & 0x8000;
    const bool shift = GetKeyState(VK_SHIFT) & 0x8000;
    if (control && shift && message.wParam == 'C') {
      CopyMeaning();
      return true;
    }
    if (message.wParam == VK_TAB) {
      SetFocus(GetNextDlgTabItem(window_, GetFocus(), shift));
      return true;
    }
    // The form sees Enter and Escape before the control does; the box has
    // nothing of its own to do with either (a single-line edit only beeps).
    if (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE) {
      form_.KeyTyped(message.wParam == VK_RETURN ? FormState::kEnter : FormState::kEscape,
                     message.hwnd == word_box_);
      return true;
    }
  }
  if (message.message == WM_CHAR && (message.wParam == L'\r' || message.wParam == 27)) return true;
  return false;
}

LRESULT CALLBACK WinForm::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<WinForm*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    form->window_ = window;
  }
  auto* form = reinterpret_cast<WinForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) return DefWindowProcW(window, message, w, l);
  return form->Handle(message, w, l);
}

LRESULT WinForm::Handle(UINT message, WPARAM w, LPARAM l) {
  if (message == taskbar_created_ && message != 0) {
    // Explorer started anew: its tray has forgotten our icon.
    tray_added_ = false;
    tray_retry_.Reset();
    KillTimer(window_, kTrayRetryTimer);
    AddTrayIcon();
    return 0;
  }
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(window_, &paint);
      Paint(dc);
      EndPaint(window_, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // Paint covers all of it
    case WM_DPICHANGED:
      SetDpi(HIWORD(w), reinterpret_cast<const RECT*>(l));
      // The tray's icon drawn anew for the new size of small icons.
      if (tray_added_) SetTrayIcon(NIM_MODIFY);
      return 0;
    case WM_COMMAND:
      Command(LOWORD(w), HIWORD(w));
      return 0;
    case WM_CTLCOLOREDIT:
      if (reinterpret_cast<HWND>(l) == word_box_ && marked_) {
        const HDC dc = reinterpret_cast<HDC>(w);
        SetTextColor(dc, RGB(0xB0, 0x40, 0x00));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(l) == link_) {
        const HDC dc = reinterpret_cast<HDC>(w);
        SetTextColor(dc, RGB(0, 0, 0xEE));
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
      }
      break;
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(w) == link_) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_CONTEXTMENU: {
      POINT point{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
      POINT client = point;
      ScreenToClient(window_, &client);
      if (reinterpret_cast<HWND>(w) != window_ ||
          client.x < MulDiv(kTranslationBounds.left, int(dpi_), USER_DEFAULT_SCREEN_DPI))
        break;
      const HMENU menu = CreatePopupMenu();
      AppendMenuW(menu, MF_STRING, kCopyMeaningId, L"Copy meaning\tCtrl+Shift+C");
      // For a desktop without a tray too.
      AppendMenuW(menu, MF_STRING, kPreferencesId, L"Preferences...");
      TrackPopupMenu(menu, TPM_RIGHTBUTTON, point.x, point.y, 0, window_, nullptr);
      DestroyMenu(menu);
      return 0;
    }
    case WM_HOTKEY:
      if (IsLookUpHotKey(w)) {
        hot_key_capture_->Pressed(l);
        hot_key_lookup_->Pressed();
        // A capture that could not work says so, in place of the earlier word's mark.
        if (const std::string notice = hot_key_capture_->Notice(); !notice.empty())
          MarkWordBox(notice);
      }
      return 0;
    case WM_ACTIVATEAPP:
      if (!w) Deactivated();
      return 0;
    case WM_SETFOCUS:
      // Activated, the window hands the keyboard to its word box.
      SetFocus(word_box_);
      return 0;
    case kTakeFocusMessage:
      TakeFocus();
      return 0;
    case WM_COPYDATA:
      return RequestArrived(*reinterpret_cast<const COPYDATASTRUCT*>(l)) ? TRUE : FALSE;
    case kServeRequestsMessage:
      ServeWaitingRequests();
      return 0;
    case WM_TIMER:
      if (w == kSettleTimer) {
        KillTimer(window_, kSettleTimer);
        // Nobody chose Wine's desktop window: a start from a shortcut is
        // left in it until the activation comes.
        if (DesktopWindowInFront()) return 0;
        if (form_.ShowMainForm() && !tray_menu_open_ && ForegroundIsAnotherProgram())
          form_.Hide();
        return 0;
      }
      if (w == kTrayRetryTimer) {
        KillTimer(window_, kTrayRetryTimer);
        if (!tray_added_) AddTrayIcon();
        return 0;
      }
      break;
    case kTrayMessage:
      // With NOTIFYICON_VERSION_4 the low word of l is the event, its high
      // word the icon, and w the point to open a menu at: where the icon
      // is when the keyboard chose it.
      switch (TrayActionFor(LOWORD(l), tray_version4_)) {
        case TrayAction::kShowWindow:
          form_.Show();
          break;
        case TrayAction::kShowAndOpen:
          form_.Show();
          Command(kOpenId, 0);  // the menu's default item
          break;
        case TrayAction::kMenu: {
          POINT anchor{GET_X_LPARAM(w), GET_Y_LPARAM(w)};
          if (!tray_version4_) GetCursorPos(&anchor);
          ShowTrayMenu(anchor);
          break;
        }
        case TrayAction::kNothing:
          break;
      }
      return 0;
    case WM_CLOSE:
      // The close box hides; only the tray menu's Exit ends the program.
      if (!form_.CloseRequested()) return 0;
      break;
    case WM_DESTROY:
      UnregisterLookUpHotKeys(window_);
      KillTimer(window_, kTrayRetryTimer);
      if (tray_added_) {
        NOTIFYICONDATAW icon{};
        icon.cbSize = sizeof icon;
        icon.hWnd = window_;
        icon.uID = kTrayIconId;
        Shell_NotifyIconW(NIM_DELETE, &icon);
        tray_added_ = false;
      }
      window_ = nullptr;
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window_, message, w, l);
}

void WinForm::Deactivated() {
  // Leaving for another program hides the window, as Escape does.
  if (!form_.ShowMainForm() || GetTickCount64() - keyboard_moved_at_ < kKeyboardMoveMs) return;
  // Just back on screen, the window may lose the activation to the desktop
  // still settling (Wine's tray icon takes it while it docks) before it gets
  // it for good: it asks for it back, once, and the loss only counts if
  // another program is still in front once the time is up.  Later the
  // decision only waits for the switch to end.
  const ULONGLONG on_screen_for = GetTickCount64() - on_screen_at_;
  ULONGLONG wait = kSwitchMs;
  if (on_screen_for < kFocusSettleMs) {
    if (!focus_asked_again_) {
      focus_asked_again_ = true;
      PostMessageW(window_, kTakeFocusMessage, 0, 0);
    }
    wait = std::max(wait, kFocusSettleMs - on_screen_for);
  }
  SetTimer(window_, kSettleTimer, static_cast<UINT>(wait), nullptr);
}

void WinForm::Command(int id, int code) {
  switch (id) {
    case kWordBoxId:
      if (code == EN_CHANGE && !setting_word_box_) form_.WordBoxEdited();
      break;
    case kHistoryId:
      if (code == CBN_SELCHANGE)
        form_.HistoryPicked(static_cast<int>(SendMessageW(history_, CB_GETCURSEL, 0, 0)));
      break;
    case kNextId:
      form_.NextClicked();
      SetFocus(word_box_);  // the buttons never keep the focus
      break;
    case kPreviousId:
      form_.PreviousClicked();
      SetFocus(word_box_);
      break;
    case kLinkId:
    case kVelnorId:
      if (id != kLinkId || code == STN_CLICKED) OpenProductPage();
      break;
    case kOpenId:
      form_.Show();
      break;
    case kHelpId:
      form_.ShowHelp();
      break;
    case kExitId:
      DestroyWindow(window_);
      break;
    case kCopyMeaningId:
      CopyMeaning();
      break;
    case kPreferencesId:
      OpenPreferences();
      break;
  }
}

void WinForm::AddTrayIcon() {
  tray_added_ = SetTrayIcon(NIM_ADD);
  if (tray_added_) {
    tray_retry_.Reset();
    // The keyboard's NIN_KEYSELECT and WM_CONTEXTMENU, and the point of the
    // icon, come only with version 4.
    NOTIFYICONDATAW version{};
    version.cbSize = sizeof version;
    version.hWnd = window_;
    version.uID = kTrayIconId;
    version.uVersion = NOTIFYICON_VERSION_4;
    tray_version4_ = Shell_NotifyIconW(NIM_SETVERSION, &version) != FALSE;
    if (registered_hot_keys_) ShowTrayWelcomeOnce(window_, kTrayIconId, *registered_hot_keys_);
  } else if (tray_retry_.Failed()) {
    // At login Explorer may not be up yet; TaskbarCreated says when it is,
    // but only to a program that was running before its tray was made.
    SetTimer(window_, kTrayRetryTimer, UINT(TrayAddRetry::kInterval.count()), nullptr);
  }
}

bool WinForm::SetTrayIcon(DWORD action) {
  // Drawn for the small icons' size at the current scale, not stretched
  // from another.
  HICON drawn = nullptr;
  if (FAILED(LoadIconMetric(instance_, L"VELNOR", LIM_SMALL, &drawn))) drawn = nullptr;
  NOTIFYICONDATAW icon{};
  icon.cbSize = sizeof icon;
  icon.hWnd = window_;
  icon.uID = kTrayIconId;
  icon.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
  icon.uCallbackMessage = kTrayMessage;
  icon.hIcon = drawn != nullptr ? drawn
                                : reinterpret_cast<HICON>(GetClassLongPtrW(window_, GCLP_HICONSM));
  lstrcpynW(icon.szTip, TrayTip(form_, desktop_.get()).c_str(), ARRAYSIZE(icon.szTip));
  const bool done = Shell_NotifyIconW(action, &icon) != FALSE;
  if (drawn != nullptr) {
    if (tray_icon_ != nullptr) DestroyIcon(tray_icon_);
    tray_icon_ = drawn;
  }
  return done;
}

void WinForm::UpdateTrayTip() {
  if (!tray_added_) return;
  NOTIFYICONDATAW icon{};
  icon.cbSize = sizeof icon;
  icon.hWnd = window_;
  icon.uID = kTrayIconId;
  icon.uFlags = NIF_TIP;
  lstrcpynW(icon.szTip, TrayTip(form_, desktop_.get()).c_str(), ARRAYSIZE(icon.szTip));
  Shell_NotifyIconW(NIM_MODIFY, &icon);
}

void WinForm::ShowTrayMenu(POINT at) {
  const HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, kOpenId, L"O&pen");
  AppendMenuW(menu, MF_STRING, kVelnorId, L"&velnor");
  AppendMenuW(menu, MF_STRING, kHelpId, L"help");
  AppendMenuW(menu, MF_STRING, kPreferencesId, L"Preferences...");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, kExitId, L"E&xit");
  SetMenuDefaultItem(menu, kOpenId, FALSE);
  // The menu closes when the user clicks elsewhere only if our window is
  // in front while it is open.
  SetForegroundWindow(window_);
  // Hiding the window while its menu is open would close the menu.
  tray_menu_open_ = true;
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, window_, nullptr);
  tray_menu_open_ = false;
  PostMessageW(window_, WM_NULL, 0, 0);
  DestroyMenu(menu);
  // Left with Escape (its key still down), the keyboard goes back to the
  // notification area it came from.
  if (tray_version4_ && (GetKeyState(VK_ESCAPE) & 0x8000)) {
    NOTIFYICONDATAW focus{};
    focus.cbSize = sizeof focus;
    focus.hWnd = window_;
    focus.uID = kTrayIconId;
    Shell_NotifyIconW(NIM_SETFOCUS, &focus);
  }
}

void WinForm::RegisterHotKeys() {
  // A combination another program holds is said in the tray's tooltip.
  const auto registered = RegisterLookUpHotKeys(window_, settings_.look_up1, settings_.look_up2);
  form_.SetHotKeys("", registered);
  UpdateTrayTip();
  // The user's first start says which keys to press and where the icon is.
  registered_hot_keys_ = registered;
  if (tray_added_) ShowTrayWelcomeOnce(window_, kTrayIconId, registered);
}

void WinForm::Paint(HDC dc) {
  RECT client;
  GetClientRect(window_, &client);
  // Drawn off screen first, so that a fitted meaning never flickers.
  const HDC memory = CreateCompatibleDC(dc);
  const HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
  const HGDIOBJ old_bitmap = SelectObject(memory, bitmap);
  FillRect(memory, &client, GetSysColorBrush(COLOR_BTNFACE));
  RECT bevel = client;
  DrawEdge(memory, &bevel, BDR_SUNKENOUTER, BF_RECT);
  SetTextColor(memory, GetSysColor(COLOR_BTNTEXT));
  // The meaning is laid out in the pixels of 96 dots per inch, and GDI
  // scales them, outlines and all, to the window's.
  SetGraphicsMode(memory, GM_ADVANCED);
  const float scale = float(dpi_) / USER_DEFAULT_SCREEN_DPI;
  const XFORM scaling{scale, 0, 0, scale, 0, 0};
  SetWorldTransform(memory, &scaling);
  {
    GdiCanvasSizes sizes(memory, persian_face_);
    const std::string& meaning = form_.CurrentEntry().Meaning;
    const MeaningLayout layout = FitMeaning(meaning, sizes, MeaningArea(), ClientBounds());
    DrawMeaningLayout(layout, sizes);
    // What even the smallest size cannot show whole is offered as a tooltip.
    tool_tips_->SetAreaText(layout.whole ? std::wstring()
                                         : WideFromUtf8(DecodeIranSystem(meaning)));
  }
  ModifyWorldTransform(memory, nullptr, MWT_IDENTITY);
  BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

void WinForm::CopyMeaning() {
  const std::wstring text = WideFromUtf8(form_.CopiedText());
  if (!OpenClipboard(window_)) return;
  EmptyClipboard();
  const std::size_t size = (text.size() + 1) * sizeof(wchar_t);
  if (const HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size)) {
    std::memcpy(GlobalLock(copy), text.c_str(), size);
    GlobalUnlock(copy);
    if (SetClipboardData(CF_UNICODETEXT, copy) == nullptr) GlobalFree(copy);
  }
  CloseClipboard();
}

void WinForm::OpenPreferences() {
  if (!preferences_)
    preferences_ = std::make_unique<WinPreferences>(instance_, window_, form_, settings_,
                                                    [this] { UpdateTrayTip(); });
  preferences_->Open();
}

void WinForm::OpenProductPage() {
  ShellExecuteW(window_, L"open", WideFromUtf8(VELNOR_PRODUCT_URL).c_str(), nullptr, nullptr,
                SW_SHOWNORMAL);
}

std::string WinForm::WordBoxText() const {
  return word_box_ != nullptr ? Utf8FromWide(WindowText(word_box_)) : std::string();
}

void WinForm::SetWordBoxText(const std::string& text) {
  if (word_box_ == nullptr) return;
  setting_word_box_ = true;
  SetWindowTextW(word_box_, WideFromUtf8(text).c_str());
  setting_word_box_ = false;
}

void WinForm::SelectWordBox() {
  if (word_box_ != nullptr) SendMessageW(word_box_, EM_SETSEL, 0, -1);
}

void WinForm::MarkWordBox(const std::string& why) {
  marked_ = !why.empty();
  if (tool_tips_) tool_tips_->SetControlText(WideFromUtf8(why));
  if (word_box_ != nullptr) InvalidateRect(word_box_, nullptr, TRUE);
}

void WinForm::InsertHistoryItem(const std::string& word) {
  if (history_ == nullptr) return;
  const LRESULT picked = SendMessageW(history_, CB_GETCURSEL, 0, 0);
  const std::wstring wide = WideFromUtf8(word);
  SendMessageW(history_, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
  // The item picked stays picked, one place further down; none stays none.
  SendMessageW(history_, CB_SETCURSEL, picked == CB_ERR ? WPARAM(-1) : WPARAM(picked + 1), 0);
}

void WinForm::RemoveLastHistoryItem() {
  if (history_ == nullptr) return;
  const LRESULT count = SendMessageW(history_, CB_GETCOUNT, 0, 0);
  if (count > 0) SendMessageW(history_, CB_DELETESTRING, WPARAM(count - 1), 0);
}

void WinForm::RepaintNow() {
  if (window_ == nullptr) return;
  InvalidateRect(window_, nullptr, FALSE);
  UpdateWindow(window_);
}

void WinForm::RepaintLater() {
  if (window_ != nullptr) InvalidateRect(window_, nullptr, FALSE);
}

void WinForm::Minimize() {
  if (!IsWindowVisible(window_) || IsIconic(window_)) return;
  // With a tray the window is withdrawn at once: iconifying first would
  // only play the animation for nothing.
  ShowWindow(window_, HasTray() ? SW_HIDE : SW_MINIMIZE);
}

void WinForm::ShowTaskbarEntry() {
  if (!IsWindowVisible(window_)) ShowWindow(window_, SW_SHOW);
}

void WinForm::HideTaskbarEntry() { ShowWindow(window_, SW_HIDE); }

void WinForm::BringToFront() {
  BringWindowToTop(window_);
  BringForeground(window_);
}

void WinForm::Restore() {
  on_screen_at_ = GetTickCount64();
  focus_asked_again_ = false;
  if (IsIconic(window_)) ShowWindow(window_, SW_RESTORE);
  BringForeground(window_);
  SetFocus(word_box_);
}

void WinForm::ProcessMessages() { PumpWaitingMessages(); }

bool WinForm::HasFocus() const { return window_ != nullptr && GetForegroundWindow() == window_; }

void WinForm::TakeFocus() {
  BringForeground(window_);
  SetFocus(word_box_);
}

void WinForm::KeyboardMoved() { keyboard_moved_at_ = GetTickCount64(); }

}  // namespace velnor
