// Any stored bytes decode to UTF-8; what they decode to is text the encoder
// takes or rejects with a TextError, never anything worse.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/iran_system_codec.h"
#include "text/text_error.h"
#include "text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size > 4096) return -1;  // lines are at most 255 bytes; longer ones add nothing
  const std::string stored(reinterpret_cast<const char*>(bytes), size);
  const std::string text = velnor::DecodeIranSystem(stored);
  try {
    velnor::DecodeUtf8(text);  // decoding always gives well-formed UTF-8
  } catch (const velnor::TextError&) {
    std::abort();
  }
  try {
    velnor::EncodeIranSystem(text);
  } catch (const velnor::TextError&) {
  }
  return 0;
}
