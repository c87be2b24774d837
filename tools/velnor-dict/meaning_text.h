// How stored texts are shown to people: meanings decoded from Iran System to
// Unicode Persian, headwords from Windows-1252, both in UTF-8 with control
// characters and backslashes escaped as the --tsv forms do (AppendEscapedText).
#pragma once

#include <string>
#include <string_view>

namespace velnor::cli {

void AppendMeaningForPeople(std::string& out, std::string_view stored);
void AppendHeadwordForPeople(std::string& out, std::string_view stored);

}  // namespace velnor::cli
