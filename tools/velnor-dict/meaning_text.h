// How a stored meaning is shown to people on a terminal.
#pragma once

#include <string>
#include <string_view>

namespace velnor::cli {

void AppendMeaningForPeople(std::string& out, std::string_view stored);

}  // namespace velnor::cli
