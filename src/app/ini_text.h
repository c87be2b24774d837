// Settings files in the toolkit's INI format (what QSettings writes on
// Linux), read in plain C++ where the toolkit is not at hand: a file the
// Linux program saved reads the same here, quotes, escapes and lists alike.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace velnor {

struct IniText {
  // False when a line is neither a section, a key=value nor a comment, or a
  // section's ']' is missing (the toolkit's "format error").
  bool well_formed = true;
  // "Section/Key" (keys of [General] without a section) to the value's
  // text in UTF-8; nothing for a list, which an unquoted comma makes.
  std::map<std::string, std::optional<std::string>> values;
};

IniText ParseIniText(std::string_view bytes);

// The file the toolkit writes for `values` ("Section/Key" to UTF-8 text):
// sections and keys in order, a blank line between sections, values quoted
// and escaped so that both readers give them back unchanged.
std::string IniTextOf(const std::map<std::string, std::string>& values);

}  // namespace velnor
