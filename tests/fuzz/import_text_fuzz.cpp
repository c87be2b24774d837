// The text passes of the importer over any bytes: markup made plain, senses
// joined, pronunciations dropped, gzip inflated within a bound.  Each must
// take time in proportion to its input (libFuzzer's -timeout catches one
// that does not) and keep to what it promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "import/gzip_file.h"
#include "import/import_error.h"
#include "import/markup_text.h"
#include "import/senses.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);

  // A reference is never longer than the bytes it stands for.
  const std::string plain = velnor::PlainTextOfMarkup(input);
  if (plain.size() > input.size()) std::abort();

  const std::string without = velnor::WithoutPronunciation(input);
  if (without.size() > input.size()) std::abort();
  if (input.find_first_of("/[") == std::string_view::npos && without != input) std::abort();

  for (std::string_view text : {input, std::string_view(plain)}) {
    const std::string joined = velnor::JoinSenses(text);
    // One line without control characters, blanks at neither end.
    for (char c : joined)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
    if (!joined.empty() && (joined.front() == ' ' || joined.back() == ' ')) std::abort();
    if (joined.size() > 3 * text.size()) std::abort();
  }

  constexpr std::uint64_t kMost = 1 << 20;
  try {
    const std::string inflated = velnor::InflateIfGzip(input, "fuzz.gz", kMost, "");
    if (inflated.size() > kMost) std::abort();
    const bool gzip = size >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
    if (!gzip && inflated != input) std::abort();
  } catch (const velnor::ImportError& e) {
    if (e.file() != "fuzz.gz") std::abort();
  }
  return 0;
}
