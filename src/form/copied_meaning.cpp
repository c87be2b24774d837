/*
 * Decodes headword and meaning separately, as their encodings differ, and leaves out the tab when
 * the headword is empty.
 */
#include "form/copied_meaning.h"

#include "text/iran_system_codec.h"
#include "text/windows_1252.h"

namespace velnor {

std::string CopiedMeaning(std::string_view headword, std::string_view meaning) {
  const std::string persian = DecodeIranSystem(meaning);
  if (headword.empty()) return persian;
  return DecodeWindows1252(headword) + '\t' + persian;
}

}  // namespace velnor
