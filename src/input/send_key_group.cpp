/*
 * Expands one script element into key events by stripping a working copy: first the braces and
 * modifier characters, then the brackets, until a key name or a character is left.
 */
#include "input/send_key_group.h"

#include <string>

#include "input/key_names.h"

namespace velnor {
namespace {

// Deletes the first `c` of `g`; true when there was one.
bool EraseFirst(std::string& g, char c) {
  const std::size_t at = g.find(c);
  if (at == std::string::npos) return false;
  g.erase(at, 1);
  return true;
}

}  // namespace

std::vector<KeyEvent> SendKeyGroup(std::string_view element) {
  std::string g(element);
  bool shift = false;
  bool alt = false;
  bool ctrl = false;

  if (g.find('{') != std::string::npos && g.find('}') != std::string::npos) {
    g.erase(0, g.find('{') + 1);
    EraseFirst(g, '}');
    shift = EraseFirst(g, '!');
    alt = EraseFirst(g, '&');
    ctrl = EraseFirst(g, '^');
  }
  // Tested after the brace group is stripped, so "{^C}" gives Ctrl and Shift, while "[Insert]"
  // still starts with its bracket and gets no Shift.
  if (!g.empty() && g.front() >= 'A' && g.front() <= 'Z') shift = true;

  std::vector<KeyEvent> events;
  const auto modifiers = [&](KeyEvent (*make)(ScriptModifier)) {
    if (shift) events.push_back(make(ScriptModifier::Shift));
    if (alt) events.push_back(make(ScriptModifier::Alt));
    if (ctrl) events.push_back(make(ScriptModifier::Ctrl));
  };

  // Both passes read the same three flags, so each modifier pressed here has its release at the
  // end, even when no key is found.
  modifiers(&KeyEvent::Down);
  if (g.find('[') != std::string::npos && g.find(']') != std::string::npos) {
    g.erase(0, g.find('[') + 1);
    EraseFirst(g, ']');
    if (const auto virtual_key = FindKeyName(g)) events.push_back(KeyEvent::NamedKey(*virtual_key));
  } else if (!g.empty()) {
    events.push_back(KeyEvent::Character(static_cast<unsigned char>(g.front())));
  }
  modifiers(&KeyEvent::Up);
  return events;
}

}  // namespace velnor
