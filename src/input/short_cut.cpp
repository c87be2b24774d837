#include "input/short_cut.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "input/hot_key_registration.h"
#include "input/key_names.h"
#include "input/keysyms.h"

namespace velnor {

unsigned ShortCutModifierFlags(TShortCut key) {
  unsigned flags = 0;
  if (key & kShortCutShift) flags |= MOD_SHIFT;
  if (key & kShortCutCtrl) flags |= MOD_CONTROL;
  if (key & kShortCutAlt) flags |= MOD_ALT;
  return flags;
}

namespace {

// Shorter, familiar names for a few keys whose table names are not.
constexpr std::pair<std::uint8_t, std::string_view> kFamiliarNames[] = {
    {0x08, "Backspace"}, {0x0D, "Enter"},  {0x12, "Alt"},    {0x14, "CapsLock"},
    {0x1B, "Esc"},       {0x21, "PgUp"},   {0x22, "PgDown"}, {0x2C, "Print"},
    {0x2D, "Ins"},       {0x2E, "Del"},    {0x91, "ScrollLock"},
};

std::string KeyText(std::uint8_t virtual_key) {
  for (const auto& [code, name] : kFamiliarNames) {
    if (code == virtual_key) return std::string(name);
  }
  // Letters, digits and punctuation: the character on the key.
  const std::uint32_t keysym = VirtualKeyKeysym(virtual_key);
  if (keysym > 0x20 && keysym < 0x7F) {
    const char c = static_cast<char>(keysym);
    return std::string(1, c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  for (const KeyName& key : KeyNames()) {
    if (key.virtual_key == virtual_key) return std::string(key.name);
  }
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", virtual_key);
  return text;
}

}  // namespace

std::string ShortCutText(TShortCut key) {
  std::string text;
  if (key & kShortCutCtrl) text += "Ctrl+";
  if (key & kShortCutAlt) text += "Alt+";
  if (key & kShortCutShift) text += "Shift+";
  return text + KeyText(ShortCutVirtualKey(key));
}

}  // namespace velnor
