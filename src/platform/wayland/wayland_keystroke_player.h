// Keystroke scripts played into the program in front through a virtual
// keyboard (wlroots compositors).  The keyboard carries a full keymap of its
// own, so a key found in it types the same on every layout the user has; it
// lives as long as this does, since the focused program loses its keyboard
// when the only one goes away.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "input/keystroke_player.h"
#include "platform/wayland/wayland_client.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;
struct zwp_virtual_keyboard_v1;

namespace velnor {

class WaylandKeystrokePlayer : public KeystrokePlayer {
 public:
  // The keysym of a Windows virtual-key code, and of a Windows-1252
  // character; 0 when there is none.
  using KeysymOf = std::function<std::uint32_t(std::uint8_t)>;

  // `client` must offer virtual keyboards.
  WaylandKeystrokePlayer(std::shared_ptr<WaylandClient> client, KeysymOf named_key,
                         KeysymOf character);
  ~WaylandKeystrokePlayer() override;
  WaylandKeystrokePlayer(const WaylandKeystrokePlayer&) = delete;
  WaylandKeystrokePlayer& operator=(const WaylandKeystrokePlayer&) = delete;

  // Windows cannot be activated by title here: nothing happens.
  void ActivateWindowByTitle(std::string_view title_text) override;
  void ModifierDown(ScriptModifier modifier) override;
  void ModifierUp(ScriptModifier modifier) override;
  void TapNamedKey(std::uint8_t virtual_key) override;
  void TapCharacter(unsigned char character) override;
  void WaitMilliseconds(int milliseconds) override;

 private:
  struct Found {
    std::uint32_t keycode = 0;  // an xkb keycode: evdev's plus 8
    int level = 0;              // 0 plain, 1 with Shift
  };
  Found FindKeysym(std::uint32_t keysym) const;
  void Key(std::uint32_t keycode, bool press);
  void TapKeysym(std::uint32_t keysym);

  std::shared_ptr<WaylandClient> connection_;
  WaylandClient& client_;
  KeysymOf named_key_;
  KeysymOf character_;
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  zwp_virtual_keyboard_v1* keyboard_ = nullptr;
};

}  // namespace velnor
