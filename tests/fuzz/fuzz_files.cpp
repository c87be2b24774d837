/*
 * Turns fuzz input into files for the import readers and checks the importer's results. A target
 * cuts its input with Parts, writes the pieces into the folder this process owns, reads them as a
 * dictionary and hands the entries to CheckImport. A broken rule aborts the process, which the
 * fuzzer reports as a crash.
 */
#include "fuzz_files.h"

#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>

#include "dictionary/dictionary.h"
#include "import/import_dictionary.h"

namespace velnor::fuzz {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    // In memory where there is such a folder: files rewritten in place on a
    // disk file system are flushed as they close, which costs most of the time.
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "velnor-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X characters in the string's own buffer, so pattern holds the real
    // folder name afterwards.
    if (!::mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Folder(), ec);
    });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

namespace {

std::string Gzip(std::string_view bytes) {
  z_stream s{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer; level 1 favours speed
  // over size.
  if (deflateInit2(&s, 1, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) std::abort();
  std::string out(deflateBound(&s, bytes.size()), '\0');
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  s.avail_in = static_cast<uInt>(bytes.size());
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = static_cast<uInt>(out.size());
  if (deflate(&s, Z_FINISH) != Z_STREAM_END) std::abort();
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}

}  // namespace

void WriteFile(const std::filesystem::path& file, std::string_view bytes, bool gzip) {
  const std::string written = gzip ? Gzip(bytes) : std::string(bytes);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(written.data(), static_cast<std::streamsize>(written.size()));
  if (!out) std::abort();
}

std::vector<std::string_view> Parts(std::string_view input) {
  static constexpr std::string_view kCut = "\n@@\n";
  std::vector<std::string_view> parts;
  for (;;) {
    const auto at = input.find(kCut);
    // Without a further cut, at is npos and substr takes all that is left, so empty input still
    // gives one empty part. "a\n@@\nb" gives "a" and "b", both views into the caller's bytes.
    parts.push_back(input.substr(0, at));
    if (at == std::string_view::npos) return parts;
    input.remove_prefix(at + kCut.size());
  }
}

void CheckImport(const std::vector<ForeignEntry>& entries) {
  for (const ForeignEntry& e : entries)
    if (e.meaning().size() > kMaxMeaningBytes) std::abort();
  for (bool fit : {false, true}) {
    const ImportResult r = ImportEntries(entries, {.fit = fit});
    std::size_t skipped = 0;
    for (const SkipReport& s : r.skipped) {
      if (s.count == 0 || s.examples.empty() || s.examples.size() > kSkipExamples) std::abort();
      skipped += s.count;
    }
    // Each entry must be accounted for: if five were read and three built, the skip counts have to
    // add up to two.
    if (r.read != entries.size() || r.entries.size() + skipped != r.read) std::abort();
    if (r.entries.size() > Dictionary::kTableSize || r.shortened > r.entries.size()) std::abort();
    // Without fit an entry that is too long may be skipped but not cut down.
    if (!fit && r.shortened != 0) std::abort();
    for (const TDicWord& e : r.entries)
      if (e.Word.empty() || e.Meaning.empty() || e.Word.size() > 255 || e.Meaning.size() > 255 ||
          e.Word.size() + e.Meaning.size() > 300)
        std::abort();
  }
}

}  // namespace velnor::fuzz
