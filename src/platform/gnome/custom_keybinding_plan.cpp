#include "platform/gnome/custom_keybinding_plan.h"

#include <algorithm>
#include <cctype>

namespace velnor {
namespace {

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Modifiers in a fixed order, then the key, all lower case.
std::string CanonicalAccelerator(std::string_view accelerator) {
  std::string text = Lowered(accelerator);
  ReplaceAll(text, "<ctrl>", "<control>");
  ReplaceAll(text, "<primary>", "<control>");
  ReplaceAll(text, "<ctl>", "<control>");
  ReplaceAll(text, "<mod1>", "<alt>");
  std::vector<std::string> modifiers;
  std::size_t at = 0;
  while (at < text.size() && text[at] == '<') {
    const std::size_t close = text.find('>', at);
    if (close == std::string::npos) break;
    modifiers.push_back(text.substr(at, close - at + 1));
    at = close + 1;
  }
  std::sort(modifiers.begin(), modifiers.end());
  modifiers.erase(std::unique(modifiers.begin(), modifiers.end()), modifiers.end());
  std::string canonical;
  for (const std::string& m : modifiers) canonical += m;
  return canonical + text.substr(at);
}

}  // namespace

bool SameAccelerator(std::string_view a, std::string_view b) {
  return !a.empty() && CanonicalAccelerator(a) == CanonicalAccelerator(b);
}

std::string VelnorKeybindingPath(std::string_view accelerator) {
  // Settings paths allow letters, digits and '-': each modifier and the key
  // become a dash-separated word.
  std::string name = "velnor-dictionary";
  bool word_begins = true;
  for (char c : Lowered(accelerator)) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      if (word_begins) name += '-';
      name += c;
      word_begins = false;
    } else {
      word_begins = true;
    }
  }
  return std::string(kGnomeCustomKeybindingFolder) + name + "/";
}

std::string GnomeShortcutCommand(std::string_view command) {
  std::string text;
  for (char c : command) {
    if (c == '%') text += '%';
    text += c;
  }
  return text;
}

KeybindingStep PlanKeybinding(const std::vector<CustomKeybinding>& listed,
                              const std::vector<std::string>& added_before,
                              const CustomKeybinding& wanted) {
  for (const CustomKeybinding& entry : listed)
    if (entry.path == wanted.path)
      return KeybindingStep::AlreadyBound;  // perhaps edited: theirs now
  for (const CustomKeybinding& entry : listed)
    if (SameAccelerator(entry.binding, wanted.binding))
      return entry.command == wanted.command ? KeybindingStep::AlreadyBound
                                             : KeybindingStep::KeyTaken;
  if (std::find(added_before.begin(), added_before.end(), wanted.path) != added_before.end())
    return KeybindingStep::RemovedByUser;
  return KeybindingStep::Add;
}

}  // namespace velnor
