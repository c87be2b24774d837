// Byte strings written as hexadecimal in tests: "2E A2 FE".
#pragma once

#include <string>
#include <string_view>

namespace velnor::testing {

// Pairs of hex digits; blanks between them are ignored.
std::string Bytes(std::string_view hex);
// "2E A2 FE": the form failures print.
std::string Hex(std::string_view bytes);

}  // namespace velnor::testing
