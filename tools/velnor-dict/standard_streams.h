// What the program is given and writes to, the same bytes on every system:
// arguments as UTF-8 on Windows (whatever its code page), and standard
// streams that pass bytes through unchanged (no CR LF on Windows).
#pragma once

#include <string>
#include <vector>

namespace velnor::cli {

// The arguments after the program's name.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Puts standard input, output and error into binary mode where the system
// has another.
void UseBinaryStandardStreams();

}  // namespace velnor::cli
