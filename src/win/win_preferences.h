// The Preferences window on Windows: the two hot keys (each a hot-key
// control with an Off box, and beside it whether it works), the dictionary
// folder and start at login.  Each change takes effect at once on the main
// window and is saved to the settings file.
#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "form/form_state.h"

namespace velnor {

class WinPreferences {
 public:
  // `settings` are the main window's, changed here; `form_window` holds
  // the hot keys; `changed` is called after each change the tray should
  // show.  All must outlive this.
  WinPreferences(HINSTANCE instance, HWND form_window, FormState& form, Settings& settings,
                 std::function<void()> changed);
  ~WinPreferences();
  WinPreferences(const WinPreferences&) = delete;
  WinPreferences& operator=(const WinPreferences&) = delete;

  // Shows the window, or brings it forward.
  void Open();
  // Tab and Enter among its controls; true when it took the message.
  bool PreTranslate(const MSG& message);

  static constexpr const wchar_t* kClassName = L"VelnorPreferences";

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT Handle(UINT message, WPARAM w, LPARAM l);
  void CreateControls();
  // Places the controls and sizes the font and the window for `dpi` dots
  // per inch: laid out at 96, scaled, each text given the room it needs.
  void Layout(UINT dpi);
  // The window's frame around the client area Layout chose.
  RECT ClientFrame() const;
  void PlaceOverMainWindow();
  void Refresh();
  void HotKeyEdited(int which);
  void TurnOff(int which);
  void ApplyHotKeys();
  // A hot-key box has the keyboard: our hot keys are given back meanwhile,
  // so that the combination pressed reaches it.
  void Recording(bool on);
  static LRESULT CALLBACK HotKeyBoxProcedure(HWND box, UINT message, WPARAM w, LPARAM l,
                                             UINT_PTR id, DWORD_PTR self);
  // The folder typed in the box, or the program's own.
  void ChangeFolder(bool programs_own);
  void ChooseFolder();
  void SetStartAtLogin(bool on);
  void Save();
  void Say(int id, const std::string& text);

  HINSTANCE instance_;
  HWND form_window_;
  FormState& form_;
  Settings& settings_;
  std::function<void()> changed_;
  std::filesystem::path settings_file_;
  std::filesystem::path program_folder_;
  HWND window_ = nullptr;
  HFONT font_ = nullptr;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  SIZE client_{};
  bool saved_ = false;
  bool refreshing_ = false;
  bool recording_ = false;
  // Whether each hot key is ours, as last registered.
  bool registered_[2] = {true, true};
};

}  // namespace velnor
