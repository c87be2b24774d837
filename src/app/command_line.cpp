/*
 * Turns the arguments into a CommandLine and puts together the help texts. One pass over the
 * arguments sets flags and joins the words into a phrase; only after it does a fixed order of
 * precedence choose the outcome. A bad argument ends the pass at once, so an unknown option is an
 * error even after --help. The two help texts share their usage, settings keys and exit status,
 * and differ in the part between.
 */
#include "app/command_line.h"

namespace velnor {
namespace {

CommandLine Error(std::string message) {
  CommandLine line;
  line.outcome = CommandLine::Outcome::kError;
  line.error = std::move(message);
  return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  bool help = false, version = false, lookup_selection = false, words_only = false;
  std::string phrase;
  for (const std::string& argument : arguments) {
    // A lone "-" is too short to be an option and counts as a word. Once "--" has been seen
    // everything is a word, a second "--" included, so `-- --help` looks up "--help".
    if (!words_only && argument.size() > 1 && argument[0] == '-') {
      if (argument == "--") {
        words_only = true;
      } else if (argument == "--help" || argument == "-h") {
        help = true;
      } else if (argument == "--version") {
        version = true;
      } else if (argument == "--lookup-selection") {
        lookup_selection = true;
      } else {
        return Error("unknown option '" + argument + "'");
      }
      continue;
    }
    // Blank arguments are refused even after "--". Every accepted word is therefore visible text,
    // and an empty phrase below can only mean that no word was given.
    if (argument.find_first_not_of(" \t\r\n") == std::string::npos)
      return Error("an empty word cannot be looked up");
    // The arguments New and York become "New York"; spaces inside a single argument stay as they
    // are.
    if (!phrase.empty()) phrase += ' ';
    phrase += argument;
  }
  // With no arguments, or only "--", none of the branches below applies and the line keeps its
  // defaults: kRun with an untouched request.
  CommandLine line;
  // Help wins over version, and both win over a look-up: `--help book` prints the help and drops
  // the word. The clash between --lookup-selection and a word is therefore reported only when
  // neither was asked for.
  if (help) {
    line.outcome = CommandLine::Outcome::kHelp;
  } else if (version) {
    line.outcome = CommandLine::Outcome::kVersion;
  } else if (lookup_selection && !phrase.empty()) {
    return Error("--lookup-selection takes no word");
  } else if (lookup_selection) {
    line.request.action = RequestAction::kLookUpSelection;
  } else if (!phrase.empty()) {
    line.request.action = RequestAction::kLookUpWord;
    line.request.word = phrase;
  }
  return line;
}

namespace {

constexpr const char* kUsage =
    "Usage: dic_velnor [--lookup-selection | WORD...]\n"
    "English to Persian pop-up dictionary. One instance runs per desktop session;\n"
    "a later start hands its request to it and ends.\n"
    "\n"
    "  (no argument)        start, or bring the running window forward\n"
    "  WORD...              look WORD up and show its meaning\n"
    "  --lookup-selection   look up the word selected in the program in front, as\n"
    "                       the hot keys do (bind this command to a key where the\n"
    "                       desktop offers no other way)\n"
    "  --help               show this help and end\n"
    "  --version            show the version and end\n"
    "  --                   what follows is a word, even if it begins with '-'\n"
    "\n";

constexpr const char* kSettingsKeys =
    "    [HotKeys]\n"
    "    LookUp1=Ctrl+F12        empty turns the hot key off\n"
    "    LookUp2=Ctrl+Q\n"
    "    [Dictionary]\n"
    "    Folder=                 empty: the program's own folder\n"
    "\n";

constexpr const char* kExitStatus =
    "Exit status: 0 when done or handed over, 1 when the program cannot start or\n"
    "the running instance does not answer, 2 for a wrong command line.\n";

}  // namespace

std::string HelpText() {
  // One side of the first + has to be a std::string, since two C strings cannot be added; the
  // literals after it are joined into one beforehand.
  return std::string(kUsage) +
         "Settings (environment):\n"
         "  QT_QPA_PLATFORM      xcb to run through X11 (XWayland) on a Wayland desktop;\n"
         "                       unset, Wayland is used where WAYLAND_DISPLAY is set\n"
         "  VELNOR_TIMING        when set, print how long each look-up took, on stderr\n"
         "  XDG_CONFIG_HOME      where the autostart entry is written at first start\n"
         "                       (default ~/.config/autostart)\n"
         "  XDG_DATA_HOME        where the menu entry and the font go at first start\n"
         "                       (default ~/.local/share)\n"
         "  XDG_RUNTIME_DIR      where the instance's socket lives when there is no\n"
         "                       D-Bus session bus on Wayland\n"
         "\n"
         "Settings file: $XDG_CONFIG_HOME/velnor-dictionary/velnor-dictionary.conf\n"
         "  (default ~/.config/velnor-dictionary/velnor-dictionary.conf), written by\n"
         "  Preferences in the tray menu; without it the defaults below are used:\n" +
         kSettingsKeys + kExitStatus;
}

std::string WindowsHelpText() {
  return std::string(kUsage) +
         "Settings file: %APPDATA%\\velnor-dictionary\\velnor-dictionary.conf; without it\n"
         "  the defaults below are used:\n" +
         kSettingsKeys + kExitStatus;
}

}  // namespace velnor
