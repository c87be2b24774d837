// One entry as read from another program's dictionary, before it is checked.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace velnor {

struct ForeignEntry {
  std::string headword;  // UTF-8 as the dictionary has it
  std::string meaning;   // UTF-8, one line: markup gone, senses joined with "؛ "
  std::string location;  // where it stands, for reports: "FILE entry N"
};

// Told every few thousand entries read: how many so far, and of how many
// (0 when the format does not say).
using ReadProgress = std::function<void(std::size_t done, std::size_t total)>;

// How often a reader tells its progress.
inline constexpr std::size_t kProgressEvery = 8192;

}  // namespace velnor
