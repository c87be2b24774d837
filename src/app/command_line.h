// The program's command line: a request for the running instance, or a
// question (--help, --version) answered without touching the desktop.
#pragma once

#include <string>
#include <vector>

#include "app/instance_request.h"

namespace velnor {

struct CommandLine {
  enum class Outcome {
    kRun,      // run, or hand `request` to the running instance
    kHelp,     // print HelpText() and end with status 0
    kVersion,  // print the version and end with status 0
    kError,    // print `error` and a hint, end with status 2
  };
  Outcome outcome = Outcome::kRun;
  InstanceRequest request;  // its tokens are the caller's to fill in
  std::string error;
};

// `arguments` without the program's name.  Words after "--" are words even
// when they begin with '-'; several words are looked up as one phrase.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The usage, the options and the settings that exist (environment), for
// --help.
std::string HelpText();
// The same for the Windows program: its settings file, no environment.
std::string WindowsHelpText();

}  // namespace velnor
