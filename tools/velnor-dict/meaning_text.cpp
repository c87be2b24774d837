#include "meaning_text.h"

#include "cli_support.h"

namespace velnor::cli {

void AppendMeaningForPeople(std::string& out, std::string_view stored) {
  AppendEscaped(out, stored);
}

}  // namespace velnor::cli
