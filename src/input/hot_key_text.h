// A hot key as a settings file and the Preferences window write it: the
// portable key-sequence text of the toolkit ("Ctrl+F12", "Ctrl+Alt+D").
#pragma once

#include <string>
#include <string_view>

#include "input/short_cut.h"

namespace velnor {

struct HotKeyText {
  // 0 when the text is empty: the hot key is off.
  TShortCut key = 0;
  // Why the text gives no hot key; empty when it gives one or is empty.
  std::string problem;
};

// Modifiers Ctrl (or Control), Alt and Shift in any order and case, joined
// by '+', then one key: a letter, a digit or F1-F24, the keys every desktop
// can bind.  A letter or digit needs Ctrl or Alt, or it could no longer be
// typed anywhere.  Spaces around the whole are ignored.
HotKeyText ParseHotKeyText(std::string_view text);

// The text of `key` ("Ctrl+Alt+D"); empty for 0.
std::string HotKeyTextOf(TShortCut key);

}  // namespace velnor
