// Reads desktop entries back the way launchers do, to check what we write.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velnor::testing {

// The keys of the [Desktop Entry] group, values unescaped (\s \n \t \r \\).
// Throws std::runtime_error on a line that is neither a key, a group, a
// comment nor blank, or on an unknown escape.
std::map<std::string, std::string> ReadDesktopEntry(std::string_view text);

// The arguments of an unescaped Exec= value: split at unquoted blanks, double
// quotes removed with their escapes (\" \` \$ \\), and %% made %.  Throws on
// an unclosed quote, an escape that the quoting rules do not allow, a
// reserved character outside quotes, or a field code.
std::vector<std::string> SplitExecLine(std::string_view exec);

}  // namespace velnor::testing
