/*
 * Keeps a local copy of the server's key and modifier tables, so looking up a keysym needs no
 * round trip. Reload fills the copy and has to run again after a mapping change; Find and the
 * modifier accessors read only what it stored. KeysDown is the exception and asks the server each
 * time.
 */
#include "platform/x11_keyboard_map.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace velnor {
namespace {

constexpr xcb_keysym_t kNumLock = 0xff7f;

}  // namespace

void X11KeyboardMap::Reload() {
  const xcb_setup_t* setup = xcb_get_setup(connection_);
  min_keycode_ = setup->min_keycode;
  // Keycodes start at 8 or above, so the largest count is 255 - 8 + 1 = 248, which fits the
  // request's 8-bit field.
  const int count = setup->max_keycode - setup->min_keycode + 1;
  std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
      xcb_get_keyboard_mapping_reply(
          connection_,
          xcb_get_keyboard_mapping(connection_, min_keycode_, static_cast<std::uint8_t>(count)),
          nullptr),
      &std::free);
  // Emptied first, so a failed reply leaves no stale table: with per_keycode_ at 0, Find returns
  // nothing and does not divide by zero.
  keysyms_.clear();
  per_keycode_ = 0;
  if (mapping) {
    per_keycode_ = mapping->keysyms_per_keycode;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    keysyms_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(mapping.get()));
  }

  for (auto& keys : modifier_keys_) keys.clear();
  num_lock_mask_ = 0;
  std::unique_ptr<xcb_get_modifier_mapping_reply_t, decltype(&std::free)> modifiers(
      xcb_get_modifier_mapping_reply(connection_, xcb_get_modifier_mapping(connection_), nullptr),
      &std::free);
  if (!modifiers) return;
  const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(modifiers.get());
  const int per_modifier = modifiers->keycodes_per_modifier;
  // Needs the keysym table filled above, as Find searches it.
  const std::vector<Position> num_lock = Find(kNumLock);
  for (int index = 0; index < 8; ++index) {
    for (int k = 0; k < per_modifier; ++k) {
      // One row of per_modifier slots for each modifier, with 0 for an unused slot. With 4 slots,
      // index 4 starts at codes[16]; NumLock found there gives the mask 1 << 4 = 16.
      const xcb_keycode_t code = codes[index * per_modifier + k];
      if (code == 0) continue;
      modifier_keys_[index].push_back(code);
      for (const Position& p : num_lock)
        if (p.keycode == code) num_lock_mask_ = static_cast<std::uint16_t>(1u << index);
    }
  }
}

std::vector<X11KeyboardMap::Position> X11KeyboardMap::Find(xcb_keysym_t keysym) const {
  std::vector<Position> found;
  if (per_keycode_ == 0 || keysym == 0) return found;
  const int keycodes = static_cast<int>(keysyms_.size()) / per_keycode_;
  // Columns form the outer loop so that lower columns come first, whatever the keycode. With 4
  // columns and a minimum keycode of 8, k = 30 and column 1 read entry 121, which is keycode 38
  // shifted.
  for (int column = 0; column < per_keycode_; ++column)
    for (int k = 0; k < keycodes; ++k)
      if (keysyms_[static_cast<std::size_t>(k * per_keycode_ + column)] == keysym)
        found.push_back({static_cast<xcb_keycode_t>(min_keycode_ + k), column});
  return found;
}

// One bit per keycode: key 38 is bit 6 of byte 4. If the query fails, all keys read as up.
std::array<std::uint8_t, 32> X11KeyboardMap::KeysDown() const {
  std::array<std::uint8_t, 32> keys{};
  std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> reply(
      xcb_query_keymap_reply(connection_, xcb_query_keymap(connection_), nullptr), &std::free);
  if (reply) std::copy(std::begin(reply->keys), std::end(reply->keys), keys.begin());
  return keys;
}

}  // namespace velnor
