// What the Windows desktop tests ask of Windows itself, from inside Wine:
//   win_probe clip-set TEXT     puts TEXT (UTF-8) on the clipboard as Unicode
//   win_probe clip-get          prints the clipboard's Unicode text
//   win_probe word-box          prints the text of the dictionary window's word box
//   win_probe foreground        prints the class of the window in front
//   win_probe link FILE         prints a shortcut's target, working folder and
//                               show command, one a line, as IShellLink reads them
//   win_probe folder CSIDL      prints a shell folder's path
//   win_probe font FACE         exits 0 when GDI knows a font of that face
//   win_probe try-register MODS VK   exits 0 when this program can register
//                               the hot key (MOD_ flags, virtual-key code) and
//                               so no other holds it; it is released at once
//   win_probe client-size       prints the dictionary window's client width
//                               and height in the screen's own pixels
//   win_probe tooltip           prints the text of a tooltip on screen
//   win_probe balloon           prints the text of a tray balloon on screen
//   win_probe icons FILE        prints how many icons FILE holds
// Exits 1 when what was asked for is not there.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

void Print(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0,
                                       nullptr, nullptr);
  std::string utf8(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), utf8.data(), size, nullptr,
                      nullptr);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fputc('\n', stdout);
}

int ClipSet(const wchar_t* text) {
  if (!OpenClipboard(nullptr)) return 1;
  EmptyClipboard();
  const std::size_t size = (std::wcslen(text) + 1) * sizeof(wchar_t);
  const HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(copy), text, size);
  GlobalUnlock(copy);
  const bool set = SetClipboardData(CF_UNICODETEXT, copy) != nullptr;
  CloseClipboard();
  return set ? 0 : 1;
}

int ClipGet() {
  if (!OpenClipboard(nullptr)) return 1;
  int status = 1;
  if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    Print(static_cast<const wchar_t*>(GlobalLock(data)));
    GlobalUnlock(data);
    status = 0;
  }
  CloseClipboard();
  return status;
}

int WordBox() {
  const HWND form = FindWindowW(L"TSdicFrm", nullptr);
  const HWND edit = form ? FindWindowExW(form, nullptr, L"Edit", nullptr) : nullptr;
  if (edit == nullptr) return 1;
  wchar_t text[256] = L"";
  SendMessageW(edit, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
  Print(text);
  return 0;
}

int Link(const wchar_t* file) {
  CoInitialize(nullptr);
  IShellLinkW* link = nullptr;
  IPersistFile* persist = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link))) ||
      FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist))) ||
      FAILED(persist->Load(file, STGM_READ)))
    return 1;
  wchar_t path[MAX_PATH] = L"", folder[MAX_PATH] = L"";
  int show = 0;
  link->GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH);
  link->GetWorkingDirectory(folder, MAX_PATH);
  link->GetShowCmd(&show);
  Print(path);
  Print(folder);
  Print(std::to_wstring(show));
  return 0;
}

int Foreground() {
  const HWND front = GetForegroundWindow();
  wchar_t window_class[256] = L"";
  if (front != nullptr) GetClassNameW(front, window_class, 256);
  Print(window_class);
  return front != nullptr ? 0 : 1;
}

int ShellFolder(int csidl) {
  wchar_t path[MAX_PATH] = L"";
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return 1;
  Print(path);
  return 0;
}

int Font(const wchar_t* face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
  bool found = false;
  const HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(dc, &wanted,
                      [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
                        *reinterpret_cast<bool*>(found) = true;
                        return 0;
                      },
                      reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, dc);
  return found ? 0 : 1;
}

int TryRegister(const wchar_t* modifiers, const wchar_t* key) {
  const UINT flags = static_cast<UINT>(std::wcstoul(modifiers, nullptr, 0));
  const UINT code = static_cast<UINT>(std::wcstoul(key, nullptr, 0));
  if (!RegisterHotKey(nullptr, 1, flags, code)) return 1;
  UnregisterHotKey(nullptr, 1);
  return 0;
}

int ClientSize() {
  // Asked as a program that knows the screen's scale, so that Windows tells
  // the real size, not one scaled back to 96 dots per inch.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  const HWND form = FindWindowW(L"TSdicFrm", nullptr);
  RECT client{};
  if (form == nullptr || !GetClientRect(form, &client)) return 1;
  std::printf("%ld %ld\n", client.right, client.bottom);
  return 0;
}

// Tooltips are top-level windows of the class below; the one shown says its
// text when asked for its window text.
int ToolTip() {
  for (HWND tip = nullptr; (tip = FindWindowExW(nullptr, tip, L"tooltips_class32", nullptr));) {
    if (!IsWindowVisible(tip)) continue;
    wchar_t text[1024] = L"";
    SendMessageW(tip, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    if (text[0] == L'\0') continue;
    Print(text);
    return 0;
  }
  return 1;
}

// A tray icon's balloon is a tooltip of the balloon style, shown by the
// shell (Wine: its explorer) for the program that asked for it.
int Balloon() {
  for (HWND tip = nullptr; (tip = FindWindowExW(nullptr, tip, L"tooltips_class32", nullptr));) {
    if (!IsWindowVisible(tip) || !(GetWindowLongW(tip, GWL_STYLE) & 0x40 /* TTS_BALLOON */))
      continue;
    wchar_t text[1024] = L"";
    SendMessageW(tip, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    if (text[0] == L'\0') continue;
    Print(text);
    return 0;
  }
  return 1;
}

int Icons(const wchar_t* file) {
  const UINT count = ExtractIconExW(file, -1, nullptr, nullptr, 0);
  std::printf("%u\n", count);
  return count > 0 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"clip-set" && argc == 3) return ClipSet(argv[2]);
  if (command == L"clip-get") return ClipGet();
  if (command == L"word-box") return WordBox();
  if (command == L"foreground") return Foreground();
  if (command == L"link" && argc == 3) return Link(argv[2]);
  if (command == L"folder" && argc == 3) return ShellFolder(std::wcstol(argv[2], nullptr, 0));
  if (command == L"font" && argc == 3) return Font(argv[2]);
  if (command == L"try-register" && argc == 4) return TryRegister(argv[2], argv[3]);
  if (command == L"client-size") return ClientSize();
  if (command == L"tooltip") return ToolTip();
  if (command == L"balloon") return Balloon();
  if (command == L"icons" && argc == 3) return Icons(argv[2]);
  std::fputs("usage: win_probe clip-set TEXT | clip-get | word-box | foreground | link FILE | "
             "folder CSIDL | font FACE | try-register MODS VK | client-size | tooltip | "
             "balloon | icons FILE\n",
             stderr);
  return 2;
}
