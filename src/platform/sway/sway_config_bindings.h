// Whether the config sway has loaded binds a key to our look-up, read from
// the text sway gives over its IPC (GET_CONFIG).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wayland/shortcut_advice.h"

namespace velnor {

// True when the last binding of `key` in sway's default mode runs
// `program --lookup-selection` (or dic_velnor found through PATH).  Reads
// sway's own spellings: flags (--release, --locked ...), Control or Ctrl,
// $variables, bindsym blocks, quoted paths; later lines override earlier
// ones, and unbindsym removes a binding.
// `included` gives the texts of the files an `include` line names (its
// argument, variables put in place); without it includes are not followed.
using SwayIncludedFiles = std::function<std::vector<std::string>(const std::string& pattern)>;
bool SwayConfigBindsLookUp(std::string_view config, std::string_view program,
                           HotKeyCombination key, const SwayIncludedFiles& included = {});

}  // namespace velnor
