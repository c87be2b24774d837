// Whether an X server answers, asked before the toolkit is started: Qt
// aborts the process when it cannot connect.
#pragma once

#include <string>

namespace velnor {

// Empty when the X server named by DISPLAY accepts a connection; otherwise
// one line that says why not.
std::string X11DisplayProblem();

}  // namespace velnor
