/*
 * Shows a window in which the two lookup hot keys, the dictionary folder and the start at login
 * are changed, each edit taking effect at once, without an OK button. Procedure passes messages to
 * Handle, which calls the method for the control concerned; hot keys and folder are checked, put
 * into settings_ and written out by Save. Refresh goes the other way, from settings_ and the
 * Startup folder to the controls. The window is made by the first Open and afterwards only hidden
 * and shown. While a hot-key box has the keyboard, the hot keys themselves are released.
 */
#include "win/win_preferences.h"

#include <commctrl.h>
#include <shlobj.h>

#include <system_error>

#include "app/settings_ini.h"
#include "dictionary/file_system.h"
#include "input/hot_key_text.h"
#include "win/win_hot_keys.h"
#include "win/win_settings.h"
#include "win/win_shell.h"
#include "win/win_text.h"

namespace velnor {
namespace {

// The ids of the second hot key's row are those of the first plus 10. Labels that are not looked
// up later get -1 instead of an id from here.
enum ControlId : int {
  kHotKey1Id = 301,
  kOff1Id,
  kState1Id,
  kHotKey2Id = 311,
  kOff2Id,
  kState2Id,
  kFolderId = 321,
  kUseFolderId,
  kChooseFolderId,
  kOwnFolderId,
  kFolderStateId,
  kStartAtLoginId = 331,
  kSaveStateId = 341,
};

int HotKeyId(int which) { return which == 1 ? kHotKey1Id : kHotKey2Id; }
int OffId(int which) { return which == 1 ? kOff1Id : kOff2Id; }
int StateId(int which) { return which == 1 ? kState1Id : kState2Id; }

// The hot-key control's value (virtual key, HOTKEYF_ flags) and ours.
WORD ControlValue(TShortCut key) {
  // Ctrl+Alt+D becomes 0x0644: the virtual key 0x44 in the low byte, HOTKEYF_CONTROL (2) and
  // HOTKEYF_ALT (4) in the high one.
  BYTE flags = 0;
  if (key & kShortCutShift) flags |= HOTKEYF_SHIFT;
  if (key & kShortCutCtrl) flags |= HOTKEYF_CONTROL;
  if (key & kShortCutAlt) flags |= HOTKEYF_ALT;
  return MAKEWORD(ShortCutVirtualKey(key), flags);
}
// The way back from ControlValue. The control's HOTKEYF_EXT flag is not carried over.
TShortCut ShortCutOf(WORD value) {
  const BYTE flags = HIBYTE(value);
  TShortCut key = LOBYTE(value);
  if (flags & HOTKEYF_SHIFT) key |= kShortCutShift;
  if (flags & HOTKEYF_CONTROL) key |= kShortCutCtrl;
  if (flags & HOTKEYF_ALT) key |= kShortCutAlt;
  return key;
}

std::filesystem::path StartupLink() {
  const std::filesystem::path startup = SpecialFolder(CSIDL_STARTUP);
  // An empty folder is passed on as it is: joined with the file name it would become a relative
  // path, and the link would be looked for in the current directory.
  return startup.empty() ? startup : startup / (std::wstring(kProductName) + L".lnk");
}

}  // namespace

WinPreferences::WinPreferences(HINSTANCE instance, HWND form_window, FormState& form,
                               Settings& settings, std::function<void()> changed)
    : instance_(instance),
      form_window_(form_window),
      form_(form),
      settings_(settings),
      changed_(std::move(changed)),
      settings_file_(WindowsSettingsFilePath()),
      program_folder_(files::ExecutablePath().parent_path()) {}

// The window goes first, since its controls draw with the font.
WinPreferences::~WinPreferences() {
  if (window_ != nullptr) DestroyWindow(window_);
  if (font_ != nullptr) DeleteObject(font_);
}

void WinPreferences::Open() {
  // Done once per object. CreateControls needs window_, and Refresh below needs the controls, so
  // the order matters.
  if (window_ == nullptr) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_HOTKEY_CLASS};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = &WinPreferences::Procedure;
    window_class.hInstance = instance_;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    window_class.lpszClassName = kClassName;
    RegisterClassExW(&window_class);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    RECT frame{0, 0, 560, 220};
    // 560 by 220 is the area for the controls; this adds the caption and borders, so the lowest
    // line, ending at 210, still fits.
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    window_ = CreateWindowExW(0, kClassName, L"velnor Dictionary Preferences", style, CW_USEDEFAULT,
                              CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                              nullptr, nullptr, instance_, this);
    CreateControls();
  }
  Refresh();
  ShowWindow(window_, SW_SHOWNORMAL);
  SetForegroundWindow(window_);
  SetFocus(GetDlgItem(window_, kHotKey1Id));
}

// To be asked before a message is translated and dispatched. False leaves the message to the
// caller, as for those of other windows; true means it is dealt with. IsDialogMessageW makes Tab
// move between the controls, but it would also take Enter, so the folder box is looked at first.
bool WinPreferences::PreTranslate(const MSG& message) {
  if (window_ == nullptr || (message.hwnd != window_ && !IsChild(window_, message.hwnd)))
    return false;
  // Enter in the folder box uses the folder typed.
  if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN &&
      message.hwnd == GetDlgItem(window_, kFolderId)) {
    ChangeFolder(false);
    return true;
  }
  // IsDialogMessageW only reads the message.
  return IsDialogMessageW(window_, const_cast<MSG*>(&message)) != FALSE;
}

LRESULT CALLBACK WinPreferences::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  // WM_NCCREATE comes while CreateWindowExW is still running, so window_ is set here, before
  // Handle first uses it. Messages that come even earlier find no object and get the default
  // handling.
  if (message == WM_NCCREATE) {
    auto* self = static_cast<WinPreferences*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->window_ = window;
  }
  auto* self = reinterpret_cast<WinPreferences*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, w, l);
  return self->Handle(message, w, l);
}

LRESULT WinPreferences::Handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND: {
      // Notifications sent while Refresh fills the controls are not the user's edits, and acting
      // on them could change the settings again.
      if (refreshing_) return 0;
      const int id = LOWORD(w), code = HIWORD(w);
      if ((id == kHotKey1Id || id == kHotKey2Id) && code == EN_CHANGE)
        HotKeyEdited(id == kHotKey1Id ? 1 : 2);
      else if ((id == kOff1Id || id == kOff2Id) && code == BN_CLICKED)
        TurnOff(id == kOff1Id ? 1 : 2);
      else if (id == kUseFolderId)
        ChangeFolder(false);
      else if (id == kChooseFolderId)
        ChooseFolder();
      else if (id == kOwnFolderId)
        ChangeFolder(true);
      else if (id == kStartAtLoginId && code == BN_CLICKED)
        SetStartAtLogin(IsDlgButtonChecked(window_, kStartAtLoginId) == BST_CHECKED);
      return 0;
    }
    case WM_CLOSE:
      // The default handling would destroy the window; hidden, it keeps window_ and the controls
      // valid for the next Open.
      ShowWindow(window_, SW_HIDE);
      return 0;
  }
  return DefWindowProcW(window_, message, w, l);
}

void WinPreferences::CreateControls() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  font_ = CreateFontIndirectW(&metrics.lfMessageFont);
  // For a child window the menu argument carries the control's id, by which the other methods find
  // it.
  const auto child = [this](const wchar_t* type, const wchar_t* text, DWORD style, int x, int y,
                            int w, int h, int id, DWORD ex_style = 0) {
    const HWND control =
        CreateWindowExW(ex_style, type, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, window_,
                        reinterpret_cast<HMENU>(INT_PTR(id)), instance_, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return control;
  };
  // Tab follows the order in which the controls are created, so moving these calls changes the
  // keyboard order too.
  for (int which = 1; which <= 2; ++which) {
    const int y = which == 1 ? 12 : 42;
    child(L"STATIC", which == 1 ? L"First hot key:" : L"Second hot key:", 0, 10, y + 3, 110, 20,
          -1);
    const HWND box =
        child(HOTKEY_CLASSW, L"", WS_TABSTOP | WS_BORDER, 125, y, 150, 22, HotKeyId(which));
    // The subclass lets us see the box gain and lose the keyboard, which starts and stops
    // Recording; `this` comes back as its last argument.
    SetWindowSubclass(box, &WinPreferences::HotKeyBoxProcedure, HotKeyId(which),
                      reinterpret_cast<DWORD_PTR>(this));
    child(L"BUTTON", L"Off", WS_TABSTOP | BS_AUTOCHECKBOX, 285, y, 50, 22, OffId(which));
    child(L"STATIC", L"", 0, 340, y + 3, 210, 20, StateId(which));
  }
  child(L"STATIC", L"Dictionary folder:", 0, 10, 79, 110, 20, -1);
  child(L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, 125, 76, 300, 22, kFolderId, WS_EX_CLIENTEDGE);
  child(L"BUTTON", L"Use", WS_TABSTOP | BS_PUSHBUTTON, 430, 76, 50, 22, kUseFolderId);
  child(L"BUTTON", L"Choose...", WS_TABSTOP | BS_PUSHBUTTON, 125, 104, 90, 24, kChooseFolderId);
  child(L"BUTTON", L"Program's own", WS_TABSTOP | BS_PUSHBUTTON, 220, 104, 110, 24, kOwnFolderId);
  child(L"STATIC", L"", 0, 10, 134, 540, 20, kFolderStateId);
  child(L"BUTTON", L"Start at login", WS_TABSTOP | BS_AUTOCHECKBOX, 10, 160, 200, 22,
        kStartAtLoginId);
  child(L"STATIC", L"", 0, 10, 190, 540, 20, kSaveStateId);
}

void WinPreferences::Say(int id, const std::string& text) {
  SetDlgItemTextW(window_, id, WideFromUtf8(text).c_str());
}

void WinPreferences::Refresh() {
  refreshing_ = true;
  for (int which = 1; which <= 2; ++which) {
    const TShortCut key = which == 1 ? settings_.look_up1 : settings_.look_up2;
    SendDlgItemMessageW(window_, HotKeyId(which), HKM_SETHOTKEY, ControlValue(key), 0);
    CheckDlgButton(window_, OffId(which), key == 0 ? BST_CHECKED : BST_UNCHECKED);
    // registered_ counts from 0, `which` from 1. A key of 0 is tested first because its entry in
    // registered_ may be left from an earlier key.
    Say(StateId(which), key == 0                 ? "off"
                        : registered_[which - 1] ? "works"
                                                 : "in use by another program");
  }
  SetDlgItemTextW(window_, kFolderId, WideFromUtf8(settings_.folder).c_str());
  std::error_code error;
  CheckDlgButton(window_, kStartAtLoginId,
                 std::filesystem::exists(StartupLink(), error) ? BST_CHECKED : BST_UNCHECKED);
  refreshing_ = false;
}

void WinPreferences::HotKeyEdited(int which) {
  const TShortCut key = ShortCutOf(
      static_cast<WORD>(SendDlgItemMessageW(window_, HotKeyId(which), HKM_GETHOTKEY, 0, 0)));
  // Modifiers alone: the key is still being pressed.
  if (ShortCutVirtualKey(key) == 0) return;
  // The same rules as the file's: only what every desktop can bind.
  const HotKeyText checked = ParseHotKeyText(HotKeyTextOf(key));
  if (!checked.problem.empty()) {
    Say(StateId(which), checked.problem);
    return;
  }
  if (const std::string taken = HotKeyChoiceProblem(settings_, which, key); !taken.empty()) {
    Say(StateId(which), taken);
    return;
  }
  // Only a key that passed both checks gets here; a refused one leaves the setting and the
  // registered keys as they were.
  TShortCut& mine = which == 1 ? settings_.look_up1 : settings_.look_up2;
  CheckDlgButton(window_, OffId(which), BST_UNCHECKED);
  // Pressing the combination already set neither registers the keys anew nor writes the file.
  if (mine == key) return;
  mine = key;
  ApplyHotKeys();
  Save();
}

void WinPreferences::TurnOff(int which) {
  TShortCut& mine = which == 1 ? settings_.look_up1 : settings_.look_up2;
  if (IsDlgButtonChecked(window_, OffId(which)) != BST_CHECKED) {
    // Unticked: on again once a key is pressed in the box.
    Say(StateId(which), "press a key combination");
    return;
  }
  SendDlgItemMessageW(window_, HotKeyId(which), HKM_SETHOTKEY, 0, 0);
  // Already off, for instance after unticking and ticking again without a key pressed: nothing to
  // release or save.
  if (mine == 0) return;
  mine = 0;
  ApplyHotKeys();
  Save();
}

// Brings Windows, the form and this window into line with settings_, which must hold the new keys
// already. A key that another program holds stays in the settings and is shown as in use.
void WinPreferences::ApplyHotKeys() {
  // The old keys are given back and the new ones taken, at once.
  const auto registered =
      RegisterLookUpHotKeys(form_window_, settings_.look_up1, settings_.look_up2);
  form_.SetHotKeys("", registered);
  for (int which = 1; which <= 2; ++which) {
    const TShortCut key = which == 1 ? settings_.look_up1 : settings_.look_up2;
    // Matched by key and not by position, since the list leaves out keys that are off: with the
    // first off, the second key's entry is at index 0.
    for (const auto& [each, ours] : registered)
      if (each == key) registered_[which - 1] = ours;
  }
  // Taken only to learn whether they can be, while a box still records.
  if (recording_) UnregisterLookUpHotKeys(form_window_);
  Refresh();
  changed_();
}

void WinPreferences::Recording(bool on) {
  if (recording_ == on) return;
  // Set before ApplyHotKeys runs, which would otherwise release the keys again right after taking
  // them.
  recording_ = on;
  // A registered hot key goes to the form as WM_HOTKEY and not to the focused box, so the present
  // keys could not be pressed into it.
  if (on)
    UnregisterLookUpHotKeys(form_window_);
  else
    ApplyHotKeys();
}

LRESULT CALLBACK WinPreferences::HotKeyBoxProcedure(HWND box, UINT message, WPARAM w, LPARAM l,
                                                    UINT_PTR, DWORD_PTR self) {
  if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
    // WM_KILLFOCUS names the window that gets the keyboard: from one box to
    // the other, recording goes on.
    const auto next = reinterpret_cast<HWND>(w);
    // When another program comes to the front, `next` is null, so recording ends and the hot keys
    // work again.
    const bool into_a_box = message == WM_KILLFOCUS && next != nullptr &&
                            GetParent(next) == GetParent(box) &&
                            (GetDlgCtrlID(next) == kHotKey1Id || GetDlgCtrlID(next) == kHotKey2Id);
    reinterpret_cast<WinPreferences*>(self)->Recording(message == WM_SETFOCUS || into_a_box);
  }
  return DefSubclassProc(box, message, w, l);
}

void WinPreferences::ChangeFolder(bool programs_own) {
  std::wstring text;
  if (!programs_own) {
    // One more than the length, for the terminating null; the second resize cuts the text to what
    // was copied. Seven characters make a buffer of 8, then a string of 7. For the program's own
    // folder the text stays empty.
    text.resize(static_cast<std::size_t>(GetWindowTextLengthW(GetDlgItem(window_, kFolderId))) + 1);
    text.resize(static_cast<std::size_t>(
        GetDlgItemTextW(window_, kFolderId, text.data(), static_cast<int>(text.size()))));
  }
  // Filled apart from the form's dictionary, so a refused folder leaves the one in use untouched.
  Dictionary dictionary;
  const FolderChoice choice =
      ChooseDictionaryFolder(Utf8FromWide(text), program_folder_, ProcessEnvironment(), dictionary);
  if (!choice.problem.empty()) {
    Say(kFolderStateId, "Not taken: " + choice.problem);
    return;
  }
  form_.UseDictionary(std::move(dictionary));
  form_.ShowHelp();
  Say(kFolderStateId, choice.folder.empty() ? "the program's own dictionary" : "in use");
  SetDlgItemTextW(window_, kFolderId, WideFromUtf8(choice.folder).c_str());
  if (settings_.folder != choice.folder) {
    settings_.folder = choice.folder;
    Save();
  }
}

void WinPreferences::ChooseFolder() {
  BROWSEINFOW browse{};
  browse.hwndOwner = window_;
  browse.lpszTitle = L"The folder of Data.Idx and Data.dat";
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
  // Null when the user cancels. Otherwise the list is ours to free, also when it names something
  // without a file system path.
  if (chosen == nullptr) return;
  wchar_t path[MAX_PATH] = L"";
  const bool got = SHGetPathFromIDListW(chosen, path) != FALSE;
  CoTaskMemFree(chosen);
  if (!got) return;
  // ChangeFolder reads the folder from the box, so the path has to be there first.
  SetDlgItemTextW(window_, kFolderId, path);
  ChangeFolder(false);
}

void WinPreferences::SetStartAtLogin(bool on) {
  const std::filesystem::path link = StartupLink();
  std::error_code error;
  bool done = !link.empty();
  if (done && on) {
    // The error is not looked at: if the folder is missing, writing the shortcut fails and that
    // result counts.
    std::filesystem::create_directories(link.parent_path(), error);
    done = CreateShortcut(link, files::ExecutablePath(), kProductName);
  } else if (done) {
    // The Start Menu shortcut stays, so the next start does not write this back.
    std::filesystem::remove(link, error);
    // Judged by whether the link is gone, so one that was not there to begin with counts as
    // removed.
    done = !std::filesystem::exists(link, error);
  }
  if (!done) {
    Say(kSaveStateId,
        on ? "the Startup shortcut cannot be written" : "the Startup shortcut cannot be removed");
    // Sets the tick back to what the Startup folder really holds; the message just shown stays, as
    // Refresh does not touch that line.
    Refresh();
  }
}

// Writes all of settings_. On failure the change stays in effect for this run, the reason is
// shown, and changed_ is not called from here.
void WinPreferences::Save() {
  std::string problem;
  if (settings_file_.empty()) {
    problem = "Windows gives no application data folder";
  } else if (WriteSettingsFile(settings_file_, settings_, !saved_, problem)) {
    saved_ = true;
    Say(kSaveStateId, "");
    // The file now says what is in use.
    form_.SetSettingsNotice("");
    changed_();
    return;
  }
  Say(kSaveStateId, "Not saved: " + problem);
}

}  // namespace velnor
