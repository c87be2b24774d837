// Clipboard owners and listeners that make keeping the user's clipboard
// hard, and a reader that tells whether it came back whole:
//   clipboard_probe fill          puts eleven formats on the clipboard
//   clipboard_probe dump          prints each format with its size and a hash
//                                 of its bytes, sorted (GDI formats and the
//                                 marks that keep content out of clipboard
//                                 history left out)
//   clipboard_probe marked        exits 0 when the clipboard is marked as not
//                                 for clipboard history
//   clipboard_probe emf-set       puts an enhanced metafile on the clipboard
//   clipboard_probe emf-bits      prints the size and hash of its bits
//   clipboard_probe free          exits 0 when the clipboard can be opened
//   clipboard_probe hang SECONDS  owns the clipboard with its text rendered
//                                 only when asked, then answers no message
//                                 for SECONDS
//   clipboard_probe hold MS SECONDS  for SECONDS, keeps the clipboard open
//                                 for MS after each change, as a slow
//                                 clipboard manager does
//   clipboard_probe late MS SECONDS  copies a text of its own MS after the
//                                 clipboard is next emptied, as a program slow
//                                 to answer the copy keys does; prints
//                                 "copied" then
// The owners print "ready" once they are in place.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::uint64_t Hash(const unsigned char* bytes, std::size_t size) {
  std::uint64_t hash = 1469598103934665603ull;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

void Ready() {
  std::puts("ready");
  std::fflush(stdout);
}

// Waits for a listener that holds the clipboard for a moment.
bool Open(HWND window = nullptr) {
  for (int i = 0; i < 250; ++i) {
    if (OpenClipboard(window)) return true;
    Sleep(20);
  }
  return false;
}

bool SetBytes(UINT format, const void* bytes, std::size_t size) {
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(memory), bytes, size);
  GlobalUnlock(memory);
  return SetClipboardData(format, memory) != nullptr;
}

int Fill() {
  if (!Open()) return 1;
  EmptyClipboard();
  const wchar_t text[] = L"kept on the clipboard";
  bool set = SetBytes(CF_UNICODETEXT, text, sizeof text);
  for (int i = 1; i <= 10; ++i) {
    const std::wstring name = L"velnor probe format " + std::to_wstring(i);
    std::string bytes(static_cast<std::size_t>(i) * 37, static_cast<char>('a' + i));
    set = SetBytes(RegisterClipboardFormatW(name.c_str()), bytes.data(), bytes.size()) && set;
  }
  CloseClipboard();
  return set ? 0 : 1;
}

bool IsHistoryMark(const std::string& name) {
  return name == "ExcludeClipboardContentFromMonitorProcessing" ||
         name == "CanIncludeInClipboardHistory" || name == "CanUploadToCloudClipboard";
}

int Dump() {
  if (!Open()) return 1;
  std::vector<std::string> lines;
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
    char name[256] = "";
    if (GetClipboardFormatNameA(format, name, sizeof name) == 0)
      std::snprintf(name, sizeof name, "#%u", format);
    if (IsHistoryMark(name)) continue;
    switch (format) {
      case CF_BITMAP: case CF_METAFILEPICT: case CF_PALETTE: case CF_ENHMETAFILE:
        continue;
    }
    const HANDLE data = GetClipboardData(format);
    const auto* bytes = data ? static_cast<const unsigned char*>(GlobalLock(data)) : nullptr;
    const std::size_t size = bytes ? GlobalSize(data) : 0;
    char line[400];
    std::snprintf(line, sizeof line, "%s %zu %016llx", name, size,
                  static_cast<unsigned long long>(bytes ? Hash(bytes, size) : 0));
    if (bytes) GlobalUnlock(data);
    lines.push_back(line);
  }
  CloseClipboard();
  std::sort(lines.begin(), lines.end());
  for (const std::string& line : lines) std::puts(line.c_str());
  return 0;
}

int Marked() {
  const UINT mark = RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing");
  return IsClipboardFormatAvailable(mark) ? 0 : 1;
}

HENHMETAFILE DrawMetafile() {
  const HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, L"velnor\0probe\0");
  Rectangle(dc, 10, 10, 200, 120);
  MoveToEx(dc, 0, 0, nullptr);
  LineTo(dc, 300, 150);
  Ellipse(dc, 40, 30, 90, 100);
  return CloseEnhMetaFile(dc);
}

int EmfSet() {
  const HENHMETAFILE metafile = DrawMetafile();
  if (metafile == nullptr || !Open()) return 1;
  EmptyClipboard();
  const bool set = SetClipboardData(CF_ENHMETAFILE, metafile) != nullptr;
  CloseClipboard();
  return set ? 0 : 1;
}

int EmfBits() {
  if (!Open()) return 1;
  int status = 1;
  if (const auto metafile = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE))) {
    std::vector<unsigned char> bits(GetEnhMetaFileBits(metafile, 0, nullptr));
    if (!bits.empty() && GetEnhMetaFileBits(metafile, UINT(bits.size()), bits.data()) == bits.size()) {
      std::printf("%zu %016llx\n", bits.size(),
                  static_cast<unsigned long long>(Hash(bits.data(), bits.size())));
      status = 0;
    }
  }
  CloseClipboard();
  return status;
}

int Free() {
  if (!OpenClipboard(nullptr)) return 1;
  CloseClipboard();
  return 0;
}

HWND MakeWindow(WNDPROC procedure) {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = L"velnor clipboard probe";
  RegisterClassW(&window_class);
  return CreateWindowExW(0, window_class.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                         window_class.hInstance, nullptr);
}

int Hang(int seconds) {
  const HWND window = MakeWindow(DefWindowProcW);
  if (window == nullptr || !Open(window)) return 1;
  EmptyClipboard();
  // Rendered now: a registered format; only when asked: the text.
  const char rendered[] = "rendered at once";
  SetBytes(RegisterClipboardFormatW(L"velnor probe rendered"), rendered, sizeof rendered);
  SetClipboardData(CF_UNICODETEXT, nullptr);
  CloseClipboard();
  Ready();
  Sleep(static_cast<DWORD>(seconds) * 1000);  // no message is handled meanwhile
  return 0;
}

int g_hold_ms = 0;

LRESULT CALLBACK HoldProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_CLIPBOARDUPDATE) {
    if (OpenClipboard(window)) {
      Sleep(static_cast<DWORD>(g_hold_ms));
      CloseClipboard();
    }
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

int Hold(int hold_ms, int seconds) {
  g_hold_ms = hold_ms;
  const HWND window = MakeWindow(HoldProcedure);
  if (window == nullptr || !AddClipboardFormatListener(window)) return 1;
  SetTimer(window, 1, static_cast<UINT>(seconds) * 1000, nullptr);
  Ready();
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER) break;
    DispatchMessageW(&message);
  }
  RemoveClipboardFormatListener(window);
  return 0;
}

int g_late_ms = 0;
bool g_late_done = false;

LRESULT CALLBACK LateProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_CLIPBOARDUPDATE && !g_late_done && CountClipboardFormats() == 0) {
    SetTimer(window, 2, static_cast<UINT>(g_late_ms), nullptr);
    return 0;
  }
  if (message == WM_TIMER && w == 2) {
    KillTimer(window, 2);
    g_late_done = true;
    if (Open(window)) {
      EmptyClipboard();
      const wchar_t text[] = L"a late copy";
      SetBytes(CF_UNICODETEXT, text, sizeof text);
      CloseClipboard();
      std::puts("copied");
      std::fflush(stdout);
    }
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

int Late(int late_ms, int seconds) {
  g_late_ms = late_ms;
  const HWND window = MakeWindow(LateProcedure);
  if (window == nullptr || !AddClipboardFormatListener(window)) return 1;
  SetTimer(window, 1, static_cast<UINT>(seconds) * 1000, nullptr);
  Ready();
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER && message.wParam == 1) break;
    DispatchMessageW(&message);
  }
  RemoveClipboardFormatListener(window);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"fill") return Fill();
  if (command == L"dump") return Dump();
  if (command == L"marked") return Marked();
  if (command == L"emf-set") return EmfSet();
  if (command == L"emf-bits") return EmfBits();
  if (command == L"free") return Free();
  if (command == L"hang" && argc == 3) return Hang(_wtoi(argv[2]));
  if (command == L"hold" && argc == 4) return Hold(_wtoi(argv[2]), _wtoi(argv[3]));
  if (command == L"late" && argc == 4) return Late(_wtoi(argv[2]), _wtoi(argv[3]));
  std::fputs("usage: clipboard_probe fill | dump | marked | emf-set | emf-bits | free | "
             "hang SECONDS | hold MS SECONDS | late MS SECONDS\n", stderr);
  return 2;
}
