// One entry as read from another program's dictionary, before it is checked.
#pragma once

#include <string>

namespace velnor {

struct ForeignEntry {
  std::string headword;  // UTF-8 as the dictionary has it
  std::string meaning;   // UTF-8, one line: markup gone, senses joined with "؛ "
  std::string location;  // where it stands, for reports: "FILE entry N"
};

}  // namespace velnor
