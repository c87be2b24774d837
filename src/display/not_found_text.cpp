/*
 * Encodes the line once, on the first call, and returns that same string afterwards.
 */
#include "display/not_found_text.h"

#include "text/iran_system_codec.h"

namespace velnor {

const std::string& NotFoundText() {
  static const std::string text = EncodeIranSystem("این واژه در فرهنگ نیست.");
  return text;
}

}  // namespace velnor
