// What the tray and Preferences tests under Wine ask of the program, as the
// shell or a user would:
//   tray_probe tray-event EVENT X Y   sends the tray icon's callback as a shell
//                                     of NOTIFYICON_VERSION_4 does: the event
//                                     and icon 1 in lParam, the point in wParam
//   tray_probe menu-corner            prints the top left corner of the popup
//                                     menu on screen
//   tray_probe fake-tray SECONDS [accept]
//                                     stands, for that long, as a taskbar that
//                                     refuses every icon (as none would be
//                                     there), or takes each request and prints
//                                     "NIM n" for it
//   tray_probe controls-cut           prints how many controls of the
//                                     Preferences window show their text cut,
//                                     by the window's own measure
//   tray_probe over-main              exits 0 when the Preferences window's
//                                     centre lies on the main window
// Exits 1 when what was asked for is not there or not so.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr UINT kTrayMessage = WM_APP + 1;  // win_form.cpp's
constexpr UINT kTrayIconId = 1;

HWND MainWindow() { return FindWindowW(L"TSdicFrm", nullptr); }
HWND PreferencesWindow() { return FindWindowW(L"VelnorPreferences", nullptr); }

int TrayEvent(const wchar_t* event, const wchar_t* x, const wchar_t* y) {
  const HWND main = MainWindow();
  if (main == nullptr) return 1;
  const auto number = [](const wchar_t* text) { return int(std::wcstol(text, nullptr, 0)); };
  return SendNotifyMessageW(main, kTrayMessage, MAKEWPARAM(number(x), number(y)),
                            MAKELPARAM(number(event), kTrayIconId))
             ? 0
             : 1;
}

int MenuCorner() {
  for (HWND menu = nullptr; (menu = FindWindowExW(nullptr, menu, L"#32768", nullptr));) {
    if (!IsWindowVisible(menu)) continue;
    RECT at{};
    GetWindowRect(menu, &at);
    std::printf("%ld %ld\n", at.left, at.top);
    return 0;
  }
  return 1;
}

bool accepting = false;

LRESULT CALLBACK FakeTrayProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_COPYDATA) {
    if (!accepting) return FALSE;  // no icon taken
    // Shell_NotifyIcon's request, as its code.
    std::printf("NIM %lu\n",
                static_cast<unsigned long>(reinterpret_cast<const COPYDATASTRUCT*>(l)->dwData));
    std::fflush(stdout);
    return TRUE;
  }
  return DefWindowProcW(window, message, w, l);
}

int FakeTray(const wchar_t* seconds, bool accept) {
  accepting = accept;
  WNDCLASSW tray_class{};
  tray_class.lpfnWndProc = &FakeTrayProcedure;
  tray_class.hInstance = GetModuleHandleW(nullptr);
  tray_class.lpszClassName = L"Shell_TrayWnd";
  if (!RegisterClassW(&tray_class)) return 1;
  // Made after the real one, above it, it is the one Shell_NotifyIcon
  // finds first: made again until the real one is there behind it.
  HWND tray = nullptr;
  for (int tries = 0; tries < 100; ++tries) {
    tray = CreateWindowExW(0, tray_class.lpszClassName, nullptr, WS_POPUP, 0, 0, 1, 1, nullptr,
                           nullptr, tray_class.hInstance, nullptr);
    if (tray == nullptr) return 1;
    if (FindWindowW(L"Shell_TrayWnd", nullptr) == tray &&
        FindWindowExW(nullptr, tray, L"Shell_TrayWnd", nullptr) != nullptr)
      break;
    DestroyWindow(tray);
    tray = nullptr;
    Sleep(100);
  }
  if (tray == nullptr) return 1;
  std::puts("standing");
  std::fflush(stdout);
  const ULONGLONG until = GetTickCount64() + ULONGLONG(std::wcstol(seconds, nullptr, 0)) * 1000;
  while (GetTickCount64() < until) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  DestroyWindow(tray);
  return 0;
}

int ControlsCut() {
  const HWND preferences = PreferencesWindow();
  if (preferences == nullptr) return 1;
  DWORD_PTR cut = 0;
  if (!SendMessageTimeoutW(preferences, RegisterWindowMessageW(L"velnor-preferences-controls-cut"),
                           0, 0, SMTO_ABORTIFHUNG, 5000, &cut))
    return 1;
  // The window answers one more than the number; 0 means it does not know
  // the question.
  if (cut == 0) return 1;
  std::printf("%lu\n", static_cast<unsigned long>(cut - 1));
  return 0;
}

int OverMain() {
  const HWND main = MainWindow(), preferences = PreferencesWindow();
  RECT main_at{}, own{};
  if (main == nullptr || preferences == nullptr || !GetWindowRect(main, &main_at) ||
      !GetWindowRect(preferences, &own))
    return 1;
  const POINT centre{(own.left + own.right) / 2, (own.top + own.bottom) / 2};
  std::printf("main %ld,%ld-%ld,%ld; Preferences centred at %ld,%ld\n", main_at.left, main_at.top,
              main_at.right, main_at.bottom, centre.x, centre.y);
  return PtInRect(&main_at, centre) ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // The screen's own pixels, whatever its scale.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"tray-event" && argc == 5) return TrayEvent(argv[2], argv[3], argv[4]);
  if (command == L"menu-corner") return MenuCorner();
  if (command == L"fake-tray" && (argc == 3 || (argc == 4 && std::wstring(argv[3]) == L"accept")))
    return FakeTray(argv[2], argc == 4);
  if (command == L"controls-cut") return ControlsCut();
  if (command == L"over-main") return OverMain();
  std::fputs(
      "usage: tray_probe tray-event EVENT X Y | menu-corner | fake-tray SECONDS [accept] | "
      "controls-cut | over-main\n",
      stderr);
  return 2;
}
