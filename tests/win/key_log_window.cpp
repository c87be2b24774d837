// A window that stands for a terminal in the hot key tests: it registers
// the window class it is given (PuTTY's, a console's), shows itself under
// the title it is given, and writes each key it gets, as "down 0x11" or
// "up 0x43", one a line, to the file it is given.  It copies nothing.
//   key_log_window CLASS TITLE LOG_FILE
#include <windows.h>

#include <cstdio>

namespace {

std::FILE* g_log = nullptr;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
      std::fprintf(g_log, "%s 0x%02X\n", down ? "down" : "up", static_cast<unsigned>(w));
      std::fflush(g_log);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fputs("usage: key_log_window CLASS TITLE LOG_FILE\n", stderr);
    return 2;
  }
  g_log = _wfopen(argv[3], L"wb");  // lines end in LF alone
  if (g_log == nullptr) return 1;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = Procedure;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  window_class.lpszClassName = argv[1];
  if (!RegisterClassW(&window_class)) return 1;
  const HWND window = CreateWindowExW(0, argv[1], argv[2], WS_OVERLAPPEDWINDOW, 100, 100, 400,
                                      200, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  ShowWindow(window, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  std::fclose(g_log);
  return 0;
}
