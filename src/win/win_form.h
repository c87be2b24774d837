// The main window on Windows: word box, history, previous and next buttons,
// link label and the translation area, with the tray icon and its menu and
// the two lookup hot keys.  What it decides is FormState's; this turns
// window messages into FormState's events and draws what it is told.
#pragma once

#include <windows.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "form/form_state.h"
#include "form/form_view.h"
#include "form/hot_key_lookup.h"
#include "app/instance_request.h"
#include "app/settings.h"
#include "form/show_hide.h"
#include "form/tray_add_retry.h"
#include "input/selection_capture.h"
#include "input/send_key.h"
#include "win/gdi_canvas.h"
#include "win/win_capture_desktop.h"
#include "win/win_hot_key_capture.h"
#include "win/win_keystroke_player.h"
#include "win/win_preferences.h"
#include "win/win_tooltips.h"

namespace velnor {

class WinForm final : private FormView, private ApplicationWindow, private HotKeyLookup::Window {
 public:
  // The window class a second start looks for.
  static constexpr const wchar_t* kClassName = L"TSdicFrm";

  // Creates the window, on screen, with the hot keys and the dictionary
  // the settings choose (`program_folder`'s when they choose none);
  // `settings_notice` says what of them could not be used.
  WinForm(HINSTANCE instance, const std::filesystem::path& program_folder, const Settings& settings,
          const std::string& settings_notice);
  ~WinForm();
  WinForm(const WinForm&) = delete;
  WinForm& operator=(const WinForm&) = delete;

  HWND handle() const { return window_; }
  // Lets the form see keys before the control with the focus does; true
  // when it took the message.
  bool PreTranslate(const MSG& message);
  // Does what a start's command line asks (win_requests.cpp), once the
  // messages waiting now are handled: a later start's, handed over as
  // WM_COPYDATA, or the first start's own.
  void ServeLater(const InstanceRequest& request);

 private:
  // Posted to itself: serve the requests waiting.
  static constexpr UINT kServeRequestsMessage = WM_APP + 3;

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT Handle(UINT message, WPARAM w, LPARAM l);
  void CreateControls();
  // Places the controls and sizes the fonts and the window for `dpi` dots
  // per inch; `suggested` is where Windows asks the window to go, if it does.
  void SetDpi(UINT dpi, const RECT* suggested);
  // Adds the icon, or tries again later.
  void AddTrayIcon();
  // NIM_ADD or NIM_MODIFY with the icon drawn for the current scale.
  bool SetTrayIcon(DWORD action);
  void UpdateTrayTip();
  // The tray menu, its corner at `at` (screen pixels).
  void ShowTrayMenu(POINT at);
  void RegisterHotKeys();
  void Paint(HDC dc);
  void Command(int id, int code);
  // Our program lost the activation.
  void Deactivated();
  void CopyMeaning();
  void OpenProductPage();
  void OpenPreferences();
  // A later start's WM_COPYDATA: true when it was a request.
  bool RequestArrived(const COPYDATASTRUCT& data);
  void ServeWaitingRequests();

  // FormView
  std::string WordBoxText() const override;
  void SetWordBoxText(const std::string& text) override;
  void SelectWordBox() override;
  void MarkWordBox(const std::string& why) override;
  void InsertHistoryItem(const std::string& word) override;
  void RemoveLastHistoryItem() override;
  void RepaintNow() override;
  void RepaintLater() override;

  // ApplicationWindow
  bool HasTray() const override { return tray_added_; }
  void Minimize() override;
  void ShowTaskbarEntry() override;
  void HideTaskbarEntry() override;
  void BringToFront() override;
  void Restore() override;
  void ProcessMessages() override;

  // HotKeyLookup::Window
  bool HasFocus() const override;
  void TakeFocus() override;
  void KeyboardMoved() override;

  HINSTANCE instance_;
  Settings settings_;
  HWND window_ = nullptr;
  HWND word_box_ = nullptr;
  HWND history_ = nullptr;
  HWND next_ = nullptr;
  HWND previous_ = nullptr;
  HWND link_ = nullptr;
  HFONT control_font_ = nullptr;
  HFONT link_font_ = nullptr;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  std::unique_ptr<WinToolTips> tool_tips_;
  PersianFaceChoice persian_face_;
  bool tray_added_ = false;
  // The shell sends NOTIFYICON_VERSION_4's events.
  bool tray_version4_ = false;
  // The hot keys as last registered, for the first start's balloon when the
  // tray icon comes only after them (a retried add).
  std::optional<std::vector<std::pair<TShortCut, bool>>> registered_hot_keys_;
  HICON tray_icon_ = nullptr;
  TrayAddRetry tray_retry_;
  bool setting_word_box_ = false;
  bool marked_ = false;
  ULONGLONG keyboard_moved_at_ = 0;
  ULONGLONG on_screen_at_ = 0;
  bool focus_asked_again_ = false;
  bool tray_menu_open_ = false;
  UINT taskbar_created_ = 0;
  FormState form_;
  std::unique_ptr<WinCaptureDesktop> desktop_;
  std::unique_ptr<WinHotKeyCapture> hot_key_capture_;
  WinKeystrokePlayer player_;
  TSendKey send_key_{player_};
  std::unique_ptr<SelectionCapture> capture_;
  std::unique_ptr<HotKeyLookup> hot_key_lookup_;
  std::deque<InstanceRequest> waiting_requests_;
  std::unique_ptr<WinPreferences> preferences_;
};

}  // namespace velnor
