#include "input/windows_terminals.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace velnor {
namespace {

// Classes only terminals register.
constexpr std::array<std::string_view, 7> kTerminalClasses = {
    "ConsoleWindowClass",             // conhost: cmd, PowerShell
    "CASCADIA_HOSTING_WINDOW_CLASS",  // Windows Terminal
    "PuTTY",                          // PuTTY and KiTTY, also PuTTYtel
    "KiTTY",                          // KiTTY where it names its own
    "VirtualConsoleClass",            // ConEmu, Cmder
    "mintty",                         // Cygwin, MSYS2, Git Bash
    "org.wezfurlong.wezterm",         // WezTerm
};

// Terminals whose window class is a toolkit's, shared with other programs:
// known by their executable's name, lower case, without ".exe".
constexpr std::array<std::string_view, 7> kTerminalPrograms = {
    "alacritty", "wezterm-gui", "wezterm", "conemu", "conemu64", "windowsterminal", "kitty",
};

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

bool IsWindowsTerminal(std::string_view window_class, std::string_view executable) {
  if (std::find(kTerminalClasses.begin(), kTerminalClasses.end(), window_class) !=
      kTerminalClasses.end())
    return true;
  if (const auto slash = executable.find_last_of("\\/"); slash != std::string_view::npos)
    executable.remove_prefix(slash + 1);
  if (executable.size() > 4 && SameLetters(executable.substr(executable.size() - 4), ".exe"))
    executable.remove_suffix(4);
  return std::any_of(kTerminalPrograms.begin(), kTerminalPrograms.end(),
                     [&](std::string_view name) { return SameLetters(name, executable); });
}

}  // namespace velnor
