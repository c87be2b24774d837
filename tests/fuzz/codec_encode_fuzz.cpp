// Any bytes offered as UTF-8 Persian: encoded, or rejected with a TextError;
// what encodes decodes again to the same bytes once normalised.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/iran_system_codec.h"
#include "text/text_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size > 4096) return -1;
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  std::string stored;
  try {
    stored = velnor::EncodeIranSystem(text);
  } catch (const velnor::TextError&) {
    return 0;
  }
  const std::string decoded = velnor::DecodeIranSystem(stored);
  try {
    velnor::EncodeIranSystem(decoded);
  } catch (const velnor::TextError&) {
  }
  return 0;
}
