#include "platform/x11_keystroke_player.h"

#include "platform/xcb_xkb.h"
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/event_loop_wait.h"
#include "platform/x11_windows.h"

namespace velnor {
namespace {

constexpr xcb_keysym_t kShiftL = 0xffe1;
constexpr xcb_keysym_t kControlL = 0xffe3;
constexpr xcb_keysym_t kAltL = 0xffe9;
constexpr std::uint8_t kShiftIndex = 0;

xcb_keysym_t KeysymOfModifier(ScriptModifier modifier) {
  switch (modifier) {
    case ScriptModifier::Shift:
      return kShiftL;
    case ScriptModifier::Ctrl:
      return kControlL;
    case ScriptModifier::Alt:
      return kAltL;
  }
  return 0;
}

}  // namespace

X11KeystrokePlayer::X11KeystrokePlayer(xcb_connection_t* connection, KeysymOf named_key,
                                       KeysymOf character)
    : connection_(connection),
      named_key_(std::move(named_key)),
      character_(std::move(character)),
      keyboard_(connection) {
  std::unique_ptr<xcb_xkb_use_extension_reply_t, decltype(&std::free)> xkb(
      xcb_xkb_use_extension_reply(connection_, xcb_xkb_use_extension(connection_, 1, 0), nullptr),
      &std::free);
  have_xkb_ = xkb && xkb->supported;
}

void X11KeystrokePlayer::ActivateWindowByTitle(std::string_view title_text) {
  const xcb_window_t window = FindWindowByTitle(connection_, title_text);
  if (window != XCB_NONE) RequestActivation(connection_, window, XCB_CURRENT_TIME);
}

bool X11KeystrokePlayer::ModifierHeld(std::uint8_t modifier_index,
                                      const std::array<std::uint8_t, 32>& down) const {
  const auto& keys = keyboard_.ModifierKeys(modifier_index);
  return std::any_of(keys.begin(), keys.end(),
                     [&](xcb_keycode_t code) { return X11KeyboardMap::IsDown(down, code); });
}

void X11KeystrokePlayer::ModifierDown(ScriptModifier modifier) {
  keyboard_.Reload();
  Modifier& state = modifiers_[static_cast<std::size_t>(modifier)];
  const auto positions = keyboard_.Find(KeysymOfModifier(modifier));
  if (positions.empty()) return;
  state.keycode = positions.front().keycode;
  // The modifier bit this key sets, to see whether the user holds any key
  // that sets it.
  bool mapped = false;
  for (std::uint8_t index = 0; index < 8; ++index) {
    const auto& keys = keyboard_.ModifierKeys(index);
    if (std::find(keys.begin(), keys.end(), state.keycode) == keys.end()) continue;
    state.index = index;
    mapped = true;
  }
  // A key of this modifier that the user does not hold is pressed and let
  // go of by the script itself: the user may let go of theirs at any moment
  // (Ctrl right after the hot key), and the key that follows must never
  // arrive without its modifier; nor may our release let go of theirs.
  const auto down = keyboard_.KeysDown();
  xcb_keycode_t own = X11KeyboardMap::IsDown(down, state.keycode) ? 0 : state.keycode;
  for (const xcb_keycode_t code : keyboard_.ModifierKeys(state.index)) {
    if (own != 0 || !mapped) break;
    if (!X11KeyboardMap::IsDown(down, code)) own = code;
  }
  if (own == 0) {
    // Every key of it is held: it stays the user's, taken over if let go.
    state.left_to_user = true;
    return;
  }
  state.left_to_user = false;
  state.pressed = own;
  Key(true, own);
}

void X11KeystrokePlayer::TakeOverReleasedModifiers() {
  if (std::none_of(modifiers_.begin(), modifiers_.end(),
                   [](const Modifier& m) { return m.left_to_user; }))
    return;
  const auto down = keyboard_.KeysDown();
  for (Modifier& state : modifiers_) {
    if (!state.left_to_user || ModifierHeld(state.index, down)) continue;
    state.left_to_user = false;
    state.pressed = state.keycode;
    Key(true, state.keycode);
  }
}

void X11KeystrokePlayer::ModifierUp(ScriptModifier modifier) {
  Modifier& state = modifiers_[static_cast<std::size_t>(modifier)];
  if (state.left_to_user) {
    state.left_to_user = false;
    return;
  }
  if (state.pressed == 0) return;
  Key(false, state.pressed);
  state.pressed = 0;
}

void X11KeystrokePlayer::TapNamedKey(std::uint8_t virtual_key) {
  TapKeysym(named_key_(virtual_key));
}

void X11KeystrokePlayer::TapCharacter(unsigned char character) { TapKeysym(character_(character)); }

void X11KeystrokePlayer::TapKeysym(xcb_keysym_t keysym) {
  keyboard_.Reload();
  const auto positions = keyboard_.Find(keysym);
  // Never a keycode the layout lacks: a key it cannot type is left out.
  if (positions.empty()) return;
  const Groups groups = ActiveGroup();
  auto chosen = std::find_if(positions.begin(), positions.end(), [&](const auto& p) {
    return p.Group() == groups.effective;
  });
  // Only in another group (a Latin letter under a Persian layout): switch to
  // that group for the one key, so the program sees the letter itself.
  const bool other_group = chosen == positions.end();
  if (other_group) chosen = positions.begin();
  if (other_group) LockGroup(static_cast<std::uint8_t>(chosen->Group()));

  TakeOverReleasedModifiers();
  const bool add_shift = chosen->Shifted() && !ModifierHeld(kShiftIndex, keyboard_.KeysDown());
  const auto shift = keyboard_.Find(kShiftL);
  if (add_shift && !shift.empty()) Key(true, shift.front().keycode);
  Key(true, chosen->keycode);
  Key(false, chosen->keycode);
  if (add_shift && !shift.empty()) Key(false, shift.front().keycode);

  if (other_group) LockGroup(groups.locked);
  xcb_flush(connection_);
}

void X11KeystrokePlayer::Key(bool press, xcb_keycode_t keycode) {
  xcb_test_fake_input(connection_, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, keycode,
                      XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_flush(connection_);
}

X11KeystrokePlayer::Groups X11KeystrokePlayer::ActiveGroup() const {
  if (!have_xkb_) return {};
  std::unique_ptr<xcb_xkb_get_state_reply_t, decltype(&std::free)> state(
      xcb_xkb_get_state_reply(connection_,
                              xcb_xkb_get_state(connection_, XCB_XKB_ID_USE_CORE_KBD), nullptr),
      &std::free);
  if (!state) return {};
  return {state->group, state->lockedGroup};
}

void X11KeystrokePlayer::LockGroup(std::uint8_t group) {
  if (!have_xkb_) return;
  xcb_xkb_latch_lock_state(connection_, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 1, group, 0, 0, 0);
}

void X11KeystrokePlayer::WaitMilliseconds(int milliseconds) {
  WaitKeepingEventsFlowing(milliseconds);
}

}  // namespace velnor
