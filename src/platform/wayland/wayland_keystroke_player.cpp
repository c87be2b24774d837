#include "platform/wayland/wayland_keystroke_player.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/event_loop_wait.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"

namespace velnor {
namespace {

std::uint32_t NowMs() {
  using namespace std::chrono;
  return static_cast<std::uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

xkb_keysym_t ModifierKeysym(ScriptModifier modifier) {
  switch (modifier) {
    case ScriptModifier::Shift:
      return XKB_KEY_Shift_L;
    case ScriptModifier::Alt:
      return XKB_KEY_Alt_L;
    case ScriptModifier::Ctrl:
      break;
  }
  return XKB_KEY_Control_L;
}

}  // namespace

WaylandKeystrokePlayer::WaylandKeystrokePlayer(std::shared_ptr<WaylandClient> client,
                                               KeysymOf named_key, KeysymOf character)
    : connection_(std::move(client)),
      client_(*connection_),
      named_key_(std::move(named_key)),
      character_(std::move(character)) {
  context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  const xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
  keymap_ = xkb_keymap_new_from_names(context_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (keymap_ == nullptr) return;
  state_ = xkb_state_new(keymap_);
  keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(client_.VirtualKeyboards(),
                                                                      client_.Seat());
  char* text = xkb_keymap_get_as_string(keymap_, XKB_KEYMAP_FORMAT_TEXT_V1);
  const std::size_t size = std::strlen(text) + 1;
  const int fd = memfd_create("velnor-keymap", MFD_CLOEXEC);
  if (fd >= 0 && write(fd, text, size) == static_cast<ssize_t>(size)) {
    zwp_virtual_keyboard_v1_keymap(keyboard_, XKB_KEYMAP_FORMAT_TEXT_V1, fd,
                                   static_cast<std::uint32_t>(size));
  }
  std::free(text);
  client_.Roundtrip();
  if (fd >= 0) close(fd);
}

WaylandKeystrokePlayer::~WaylandKeystrokePlayer() {
  if (keyboard_ != nullptr) zwp_virtual_keyboard_v1_destroy(keyboard_);
  client_.Flush();
  if (state_ != nullptr) xkb_state_unref(state_);
  if (keymap_ != nullptr) xkb_keymap_unref(keymap_);
  xkb_context_unref(context_);
}

WaylandKeystrokePlayer::Found WaylandKeystrokePlayer::FindKeysym(std::uint32_t keysym) const {
  if (keymap_ == nullptr || keysym == 0) return {};
  for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap_); key <= xkb_keymap_max_keycode(keymap_);
       ++key) {
    for (int level = 0; level < 2; ++level) {
      const xkb_keysym_t* syms = nullptr;
      const int n = xkb_keymap_key_get_syms_by_level(keymap_, key, 0, level, &syms);
      for (int i = 0; i < n; ++i)
        if (syms[i] == keysym) return {key, level};
    }
  }
  return {};
}

void WaylandKeystrokePlayer::Key(std::uint32_t keycode, bool press) {
  if (keyboard_ == nullptr || keycode == 0) return;
  xkb_state_update_key(state_, keycode, press ? XKB_KEY_DOWN : XKB_KEY_UP);
  zwp_virtual_keyboard_v1_key(
      keyboard_, NowMs(), keycode - 8,
      press ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
  // The modifiers a key leaves are sent with it, as a real keyboard's are.
  zwp_virtual_keyboard_v1_modifiers(keyboard_,
                                    xkb_state_serialize_mods(state_, XKB_STATE_MODS_DEPRESSED),
                                    xkb_state_serialize_mods(state_, XKB_STATE_MODS_LATCHED),
                                    xkb_state_serialize_mods(state_, XKB_STATE_MODS_LOCKED),
                                    xkb_state_serialize_layout(state_, XKB_STATE_LAYOUT_EFFECTIVE));
  client_.Flush();
}

void WaylandKeystrokePlayer::TapKeysym(std::uint32_t keysym) {
  const Found found = FindKeysym(keysym);
  if (found.keycode == 0) return;
  const std::uint32_t shift = FindKeysym(XKB_KEY_Shift_L).keycode;
  const bool add_shift =
      found.level == 1 &&
      !xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_SHIFT, XKB_STATE_MODS_DEPRESSED);
  if (add_shift) Key(shift, true);
  Key(found.keycode, true);
  Key(found.keycode, false);
  if (add_shift) Key(shift, false);
}

void WaylandKeystrokePlayer::ActivateWindowByTitle(std::string_view) {}

void WaylandKeystrokePlayer::ModifierDown(ScriptModifier modifier) {
  Key(FindKeysym(ModifierKeysym(modifier)).keycode, true);
}

void WaylandKeystrokePlayer::ModifierUp(ScriptModifier modifier) {
  Key(FindKeysym(ModifierKeysym(modifier)).keycode, false);
}

void WaylandKeystrokePlayer::TapNamedKey(std::uint8_t virtual_key) {
  TapKeysym(named_key_(virtual_key));
}

void WaylandKeystrokePlayer::TapCharacter(unsigned char character) {
  TapKeysym(character_(character));
}

void WaylandKeystrokePlayer::WaitMilliseconds(int milliseconds) {
  client_.Roundtrip();  // the keys reach the compositor before the pause starts
  WaitKeepingEventsFlowing(milliseconds);
}

}  // namespace velnor
