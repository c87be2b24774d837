// Data.Idx and Data.dat of any content, opened and searched as the window does.
// Input: one byte n, n bytes of the word looked up, two bytes (little-endian)
// of index length, the index, then the data file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "dictionary/dictionary.h"
#include "dictionary/find_word.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "velnor-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Folder(), ec);
    });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

void Write(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string_view Take(std::string_view& input, std::size_t n) {
  n = std::min(n, input.size());
  const std::string_view taken = input.substr(0, n);
  input.remove_prefix(n);
  return taken;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(bytes), size);
  const std::string_view word_length = Take(input, 1);
  const std::string_view word = Take(input, word_length.empty() ? 0 : std::uint8_t(word_length[0]));
  const std::string_view index_length = Take(input, 2);
  std::size_t index_bytes = 0;
  for (std::size_t i = 0; i < index_length.size(); ++i)
    index_bytes |= std::size_t{std::uint8_t(index_length[i])} << (8 * i);
  Write(Folder() / "Data.Idx", Take(input, index_bytes));
  Write(Folder() / "Data.dat", input);

  velnor::Dictionary dictionary;
  dictionary.OpenDictionary(Folder());
  const velnor::FoundWord found = velnor::FindWord(dictionary, word);
  if (dictionary.FCount() > 0 && (found.index < 1 || found.index > dictionary.FCount())) std::abort();
  velnor::TDicWord entry;
  for (std::uint32_t n : {0u, 1u, dictionary.FCount(), dictionary.FCount() + 1, 53000u}) {
    dictionary.ReadDicWord(n, entry);
    const velnor::TIdxEntry e = dictionary.Entry(n);
    if (entry.Word.size() > e.WordLen || entry.Meaning.size() > e.MeaningLen) std::abort();
  }
  return 0;
}
