/*
 * Runs a program on Windows with its standard streams redirected to files in a temporary folder,
 * and returns its exit code and outputs. The arguments are joined into one quoted command line,
 * since CreateProcessW takes no list. The three files are opened as inheritable handles, closed
 * here once the child has its own, and read back after it ends.
 */
#include <windows.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/run_process.h"
#include "support/temp_folder.h"

namespace velnor::testing {
namespace {

std::wstring Wide(std::string_view utf8) {
  // The first call only measures. As the length is passed in, no terminator is counted.
  const int size =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

// One argument as CommandLineToArgvW and the C runtime read it back.
void AppendQuoted(std::wstring& line, const std::wstring& arg) {
  if (!line.empty()) line += L' ';
  // An empty argument needs quotes too, or it would vanish from the line.
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += arg;
    return;
  }
  line += L'"';
  // Counts backslashes until the next character decides their meaning. One backslash before a
  // quote becomes three and the quote, which reads back as one of each; before a letter it stays
  // one.
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are literal unless a quote follows them.
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  // Backslashes at the end now stand before the closing quote, so they are doubled to keep it from
  // being read as part of the text.
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

HANDLE Inheritable(const std::filesystem::path& path, DWORD access, DWORD disposition) {
  // The TRUE makes the handle inheritable, without which the child could not use it.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE handle =
      ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path.string());
  return handle;
}

}  // namespace

ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         std::string_view input, const std::filesystem::path& working_folder) {
  ProcessResult result;
  const TempFolder io;
  const auto in_path = io.Write("stdin", input);
  const auto out_path = io.path() / "stdout";
  const auto err_path = io.path() / "stderr";
  {
    // Must be a writable string, because CreateProcessW may change the buffer it is given.
    std::wstring line;
    AppendQuoted(line, program.native());
    for (const std::string& arg : args) AppendQuoted(line, Wide(arg));

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = Inheritable(in_path, GENERIC_READ, OPEN_EXISTING);
    startup.hStdOutput = Inheritable(out_path, GENERIC_WRITE, CREATE_ALWAYS);
    startup.hStdError = Inheritable(err_path, GENERIC_WRITE, CREATE_ALWAYS);
    PROCESS_INFORMATION process{};
    const BOOL started = ::CreateProcessW(
        program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
        working_folder.empty() ? nullptr : working_folder.c_str(), &startup, &process);
    // Closed before the result is checked, so a failed start releases them as well.
    for (HANDLE h : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) ::CloseHandle(h);
    if (!started) throw std::runtime_error("cannot start " + program.string());
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // A code above 0x7FFFFFFF, as after a crash, turns negative here.
    result.status = static_cast<int>(code);
  }
  // Declared after the temporary folder, so both streams close before it is removed; Windows may
  // refuse to delete a file still open.
  std::ifstream out(out_path, std::ios::binary), err(err_path, std::ios::binary);
  result.out.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
  result.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
  return result;
}

}  // namespace velnor::testing
