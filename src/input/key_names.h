// The 72 key names a script may put between "[" and "]", with their Windows
// virtual-key codes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace velnor {

struct KeyName {
  std::string_view name;
  std::uint8_t virtual_key;
};

// In their fixed order, LButton first and Scroll last.
std::span<const KeyName> KeyNames();

// The code of the name that equals `text` once both are lower-cased (A-Z
// only) and trimmed of codes 0-32; nothing when no name does.
std::optional<std::uint8_t> FindKeyName(std::string_view text);

}  // namespace velnor
