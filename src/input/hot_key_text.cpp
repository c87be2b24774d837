/*
 * Turns hot-key text into a TShortCut and back. Parsing trims the text, splits it at each "+",
 * reads every part but the last as a modifier and the last as the key, and returns at the first
 * fault with a message that quotes the text. Formatting puts the modifiers in the fixed order
 * Ctrl, Alt, Shift, so "shift+ctrl+a" comes back as "Ctrl+Shift+A".
 */
#include "input/hot_key_text.h"

#include <charconv>
#include <vector>

#include "input/script_text.h"

namespace velnor {
namespace {

constexpr unsigned kVirtualKeyF1 = 0x70;
constexpr unsigned kFunctionKeys = 24;

// Empty parts are kept and there is at least one part: "Ctrl+" gives "Ctrl" and "", so the caller
// can use back() unchecked and find the key missing.
std::vector<std::string> SplitAtPlus(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  while (true) {
    const std::size_t plus = text.find('+', begin);
    parts.emplace_back(TrimControlsAndSpace(text.substr(begin, plus - begin)));
    if (plus == std::string_view::npos) return parts;
    begin = plus + 1;
  }
}

// The virtual-key code of a key name that every desktop can bind; 0 else.
unsigned KeyCodeOf(const std::string& lower) {
  if (lower.size() == 1) {
    const char c = lower[0];
    if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a' + 'A');
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c);
    return 0;
  }
  if (lower.size() < 2 || lower[0] != 'f') return 0;
  unsigned number = 0;
  const char* first = lower.data() + 1;
  const char* last = lower.data() + lower.size();
  const auto [end, error] = std::from_chars(first, last, number);
  // The number must run to the end of the name and not start with 0, so "f1x" and "f01" are
  // refused; "f12" passes and gives 0x70 + 12 - 1 = 0x7B.
  if (error != std::errc() || end != last || lower[1] == '0') return 0;
  if (number < 1 || number > kFunctionKeys) return 0;
  return kVirtualKeyF1 + number - 1;
}

HotKeyText Problem(std::string_view text, std::string_view why) {
  return {0, "\"" + std::string(text) + "\" " + std::string(why)};
}

}  // namespace

HotKeyText ParseHotKeyText(std::string_view raw) {
  const std::string text(TrimControlsAndSpace(raw));
  if (text.empty()) return {};
  // Checked before the split, which would otherwise cut "Ctrl+K,Ctrl+C" into "Ctrl", "K,Ctrl" and
  // "C" and blame the middle part.
  if (text.find(',') != std::string::npos)
    return Problem(text, "is more than one key combination");
  const std::vector<std::string> parts = SplitAtPlus(text);
  TShortCut modifiers = 0;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const std::string name = LowerAsciiLetters(parts[i]);
    if (name == "ctrl" || name == "control")
      modifiers |= kShortCutCtrl;
    else if (name == "alt")
      modifiers |= kShortCutAlt;
    else if (name == "shift")
      modifiers |= kShortCutShift;
    else if (name == "meta" || name == "super")
      return Problem(text, "uses the Super key, which a hot key here cannot");
    else
      return Problem(text, "names no key (modifiers are Ctrl, Alt and Shift)");
  }
  const std::string key_name = LowerAsciiLetters(parts.back());
  if (key_name == "ctrl" || key_name == "control" || key_name == "alt" || key_name == "shift" ||
      key_name == "meta" || key_name.empty())
    return Problem(text, "has modifiers but no key");
  const unsigned code = KeyCodeOf(key_name);
  if (code == 0) return Problem(text, "cannot be a hot key: its key must be a letter, a digit or F1-F24");
  // Letters and digits have codes below 0x70, function keys from 0x70 up, so F5 may stand alone
  // while Shift+A is refused.
  if (code < kVirtualKeyF1 && (modifiers & (kShortCutCtrl | kShortCutAlt)) == 0)
    return Problem(text, "needs Ctrl or Alt: a letter or digit alone would no longer type");
  return {static_cast<TShortCut>(modifiers | code), {}};
}

std::string HotKeyTextOf(TShortCut key) {
  const unsigned code = ShortCutKeyCode(key);
  if (code == 0) return {};
  std::string text;
  if (key & kShortCutCtrl) text += "Ctrl+";
  if (key & kShortCutAlt) text += "Alt+";
  if (key & kShortCutShift) text += "Shift+";
  if (code >= kVirtualKeyF1 && code < kVirtualKeyF1 + kFunctionKeys)
    return text + "F" + std::to_string(code - kVirtualKeyF1 + 1);
  // Function keys have returned by now, so a code from 0x88 up is written as a number, such as
  // "key 136".
  if (code < 0x80) return text + static_cast<char>(code);
  return text + "key " + std::to_string(code);
}

}  // namespace velnor
