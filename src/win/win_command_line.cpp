/*
 * Turns the process's command line into UTF-8 arguments, and writes text back to whichever output
 * or console the program can reach.
 */
#include "win/win_command_line.h"

#include <windows.h>
#include <shellapi.h>

#include "win/win_text.h"

namespace velnor {

std::vector<std::string> CommandLineArguments() {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; words != nullptr && i < count; ++i) arguments.push_back(Utf8FromWide(words[i]));
  // One block holds the pointers and the words alike, so a single call frees both; null is
  // harmless here.
  LocalFree(words);
  return arguments;
}

void WriteToStarter(const std::string& text, bool error) {
  const DWORD which = error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
  HANDLE out = GetStdHandle(which);
  if (out == nullptr || out == INVALID_HANDLE_VALUE) {
    // Started from a console window without redirection.
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    out = GetStdHandle(which);
    if (out == nullptr || out == INVALID_HANDLE_VALUE) return;
  }
  DWORD mode = 0, written = 0;
  // Succeeds only for a console, which is given UTF-16; a file or pipe gets the UTF-8 bytes
  // unchanged.
  if (GetConsoleMode(out, &mode)) {
    const std::wstring wide = WideFromUtf8(text);
    WriteConsoleW(out, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr);
  } else {
    WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }
}

}  // namespace velnor
