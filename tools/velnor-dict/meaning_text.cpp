#include "meaning_text.h"

#include "cli_support.h"
#include "text/iran_system_codec.h"
#include "text/windows_1252.h"

namespace velnor::cli {

void AppendMeaningForPeople(std::string& out, std::string_view stored) {
  AppendEscapedText(out, DecodeIranSystem(stored));
}

void AppendHeadwordForPeople(std::string& out, std::string_view stored) {
  AppendEscapedText(out, DecodeWindows1252(stored));
}

}  // namespace velnor::cli
