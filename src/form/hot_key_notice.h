// How a key combination is named to the user ("Ctrl+Q", "Ctrl+F12"), and
// the one line that says which hot keys another program holds.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "input/short_cut.h"

namespace velnor {

std::string ShortCutText(TShortCut key);

// Each combination's name with whether it is ours.  Empty when all are;
// otherwise, e.g. "Ctrl+Q is in use by another program; Ctrl+F12 still works".
std::string HotKeysInUseNotice(const std::vector<std::pair<std::string, bool>>& registered);

}  // namespace velnor
