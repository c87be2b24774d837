// Data.Idx and Data.dat of any content, opened and searched as the window does,
// and every entry read compared with a plain reading of the files.
// Input: one byte n, n bytes of the word looked up, two bytes (little-endian)
// of index length, the index, two bytes (little-endian) giving the 4 KiB
// blocks of zeros that come first in the data file (so that offsets far into
// a large file are reached with a small input), then the rest of the data file.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "dictionary/dictionary.h"
#include "dictionary/find_word.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    // In memory where there is such a folder: files rewritten in place on a
    // disk file system are flushed as they close, which costs most of the time.
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "velnor-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Folder(), ec);
    });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

// `bytes` after `gap` bytes of zeros (a hole: nothing is written for them).
void Write(const std::filesystem::path& file, std::string_view bytes, std::uint64_t gap = 0) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  if (::ftruncate(fd, static_cast<off_t>(gap)) != 0) std::abort();
  if (!bytes.empty() && ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(gap)) !=
                            static_cast<ssize_t>(bytes.size()))
    std::abort();
  ::close(fd);
}

std::string_view Take(std::string_view& input, std::size_t n) {
  n = std::min(n, input.size());
  const std::string_view taken = input.substr(0, n);
  input.remove_prefix(n);
  return taken;
}

std::size_t LittleEndian(std::string_view bytes) {
  std::size_t value = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) value |= std::size_t{std::uint8_t(bytes[i])} << (8 * i);
  return value;
}

// The bytes at `offset` of the data file as laid out above, read plainly.
std::string Plain(std::string_view data, std::uint64_t gap, std::uint64_t offset, std::size_t length) {
  std::string out;
  for (std::uint64_t at = offset; at < offset + length && at < gap + data.size(); ++at)
    out += at < gap ? '\0' : data[at - gap];
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(bytes), size);
  const std::string_view word_length = Take(input, 1);
  const std::string_view word = Take(input, word_length.empty() ? 0 : std::uint8_t(word_length[0]));
  const std::string_view index = Take(input, LittleEndian(Take(input, 2)));
  const std::uint64_t gap = std::uint64_t{LittleEndian(Take(input, 2))} * 4096;
  const std::string_view data = input;
  Write(Folder() / "Data.Idx", index);
  Write(Folder() / "Data.dat", data, gap);

  // A cache of a few blocks: entries far apart evict each other, as many do
  // in a large dictionary, and nothing large is allocated per input.
  velnor::Dictionary dictionary(4);
  dictionary.OpenDictionary(Folder());
  if (dictionary.FCount() != index.size() / 8) std::abort();
  const velnor::FoundWord found = velnor::FindWord(dictionary, word);
  if (dictionary.FCount() > 0 && (found.index < 1 || found.index > dictionary.FCount())) std::abort();

  velnor::TDicWord entry;
  std::string headword;
  for (std::uint32_t n = 1; n <= dictionary.FCount(); ++n) {
    const auto* record = reinterpret_cast<const unsigned char*>(index.data()) + (n - 1) * 8;
    const std::uint64_t offset = record[0] | record[1] << 8 | record[2] << 16 | std::uint64_t{record[3]} << 24;
    const std::size_t word_bytes = record[4], meaning_bytes = record[5];
    const std::string expected = Plain(data, gap, offset, word_bytes + meaning_bytes);
    dictionary.ReadDicWord(n, entry);
    const std::size_t expected_word = std::min(expected.size(), word_bytes);
    if (entry.Word != std::string_view(expected).substr(0, expected_word)) std::abort();
    if (entry.Meaning != std::string_view(expected).substr(expected_word)) std::abort();
    dictionary.ReadHeadword(n, headword);
    if (headword != entry.Word) std::abort();
  }
  for (std::uint32_t n : {0u, dictionary.FCount() + 1, 53000u}) {
    dictionary.ReadDicWord(n, entry);
    if (!entry.Word.empty() || !entry.Meaning.empty()) std::abort();
  }
  return 0;
}
