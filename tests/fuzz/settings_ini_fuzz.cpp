// Any settings file parses without harm, and any text a value may hold (a
// folder name, a key's name) is written so that it reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "app/ini_text.h"
#include "text/text_error.h"
#include "text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  (void)velnor::ParseIniText(text);

  try {
    velnor::DecodeUtf8(text);  // values are UTF-8 text
  } catch (const velnor::TextError&) {
    return 0;
  }
  const std::map<std::string, std::string> values{{"Dictionary/Folder", text},
                                                  {"HotKeys/LookUp1", text}};
  const velnor::IniText read = velnor::ParseIniText(velnor::IniTextOf(values));
  if (!read.well_formed) std::abort();
  for (const auto& [key, value] : values) {
    const auto found = read.values.find(key);
    if (found == read.values.end() || found->second != value) std::abort();
  }
  return 0;
}
