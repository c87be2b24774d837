// The command line of a Windows program: its words in UTF-8, and where its
// answers (--help, --version, a mistake) go without a console of its own.
#pragma once

#include <string>
#include <vector>

namespace velnor {

// The arguments after the program's name, split as Windows programs split
// them (quotes, backslashes), each in UTF-8.
std::vector<std::string> CommandLineArguments();

// Writes `text` (UTF-8) to the standard output or error the program was
// given, or else to the console of the program that started it; nowhere
// when there is neither.
void WriteToStarter(const std::string& text, bool error);

}  // namespace velnor
