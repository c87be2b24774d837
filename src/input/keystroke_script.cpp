/*
 * Flattens a script into one event list: ScriptElements cuts it up, SendKeyGroup expands each
 * piece, and a wait closes each group, even an empty one.
 */
#include "input/keystroke_script.h"

#include "input/script_elements.h"
#include "input/send_key_group.h"

namespace velnor {

std::vector<KeyEvent> ScriptEvents(std::string_view script) {
  std::vector<KeyEvent> events;
  for (const std::string& element : ScriptElements(script)) {
    const std::vector<KeyEvent> group = SendKeyGroup(element);
    events.insert(events.end(), group.begin(), group.end());
    events.push_back(KeyEvent::Wait());
  }
  return events;
}

}  // namespace velnor
