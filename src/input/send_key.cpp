#include "input/send_key.h"

#include <algorithm>
#include <vector>

#include "input/key_event.h"
#include "input/keystroke_script.h"

namespace velnor {
namespace {

// Releases, on an exception, the modifiers a script still holds down, so
// that the user's keyboard is not left with Ctrl pressed.
class HeldModifiers {
 public:
  explicit HeldModifiers(KeystrokePlayer& player) : player_(player) {}
  HeldModifiers(const HeldModifiers&) = delete;
  HeldModifiers& operator=(const HeldModifiers&) = delete;
  ~HeldModifiers() {
    for (ScriptModifier m : held_) {
      try {
        player_.ModifierUp(m);
      } catch (...) {  // already unwinding: the first failure is the one reported
      }
    }
  }
  void Down(ScriptModifier m) {
    player_.ModifierDown(m);
    held_.push_back(m);
  }
  void Up(ScriptModifier m) {
    player_.ModifierUp(m);
    held_.erase(std::find(held_.begin(), held_.end(), m));
  }

 private:
  KeystrokePlayer& player_;
  std::vector<ScriptModifier> held_;
};

}  // namespace

void TSendKey::execute() {
  const std::string title = TitleText;
  const std::vector<KeyEvent> events = ScriptEvents(Keys);
  if (!title.empty()) player_.ActivateWindowByTitle(title);

  HeldModifiers held(player_);
  for (const KeyEvent& event : events) {
    switch (event.kind) {
      case KeyEvent::Kind::ModifierDown: held.Down(event.modifier); break;
      case KeyEvent::Kind::ModifierUp: held.Up(event.modifier); break;
      case KeyEvent::Kind::NamedKeyTap: player_.TapNamedKey(event.virtual_key); break;
      case KeyEvent::Kind::CharacterTap: player_.TapCharacter(event.character); break;
      case KeyEvent::Kind::Wait:
        if (const int delay = Delay; delay >= 0) player_.WaitMilliseconds(delay);
        break;
    }
  }
}

}  // namespace velnor
