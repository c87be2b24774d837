// Any bytes as a dictionary source: compiled into sorted entries that fit
// the files, or refused line by line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "dictionary/dictionary_image.h"
#include "dictionary/dictionary_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(bytes), size);
  for (bool fit : {false, true}) {
    const velnor::CompiledSource compiled = velnor::CompileDictionarySource(source, {.fit = fit});
    if (compiled.entries.size() != compiled.lines.size()) std::abort();
    for (const velnor::TDicWord& e : compiled.entries)
      if (e.Word.empty() || e.Word.size() > 255 || e.Meaning.size() > 255 ||
          e.Word.size() + e.Meaning.size() > 300)
        std::abort();
    velnor::EncodeDictionary(compiled.entries);
  }
  return 0;
}
