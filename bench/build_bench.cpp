// The dictionary builder on the 35,186-entry data set (target: a whole build
// under a second), and the codec on single lines.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "dictionary/dictionary_image.h"
#include "dictionary/dictionary_source.h"
#include "dictionary/dictionary_writer.h"
#include "text/iran_system_codec.h"

namespace velnor {
namespace {

const std::filesystem::path kDataSet =
    std::filesystem::path(VELNOR_SOURCE_DIR) / ".." / "shared" / "data" / "en-fa" / "en-fa.tsv";

// The data set without its few headwords outside Windows-1252, which a build
// rejects.
const std::string* DataSet() {
  static const std::string source = [] {
    std::ifstream in(kDataSet, std::ios::binary);
    std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const CompiledSource probe = CompileDictionarySource(all, {.fit = true});
    std::string kept;
    std::size_t number = 0, next_bad = 0;
    for (std::size_t start = 0; start < all.size();) {
      const std::size_t end = std::min(all.find('\n', start), all.size());
      ++number;
      while (next_bad < probe.diagnostics.size() && (probe.diagnostics[next_bad].line < number ||
                                                     !IsError(probe.diagnostics[next_bad].problem)))
        ++next_bad;
      if (next_bad == probe.diagnostics.size() || probe.diagnostics[next_bad].line != number)
        kept.append(all, start, end - start).push_back('\n');
      start = end + 1;
    }
    return kept;
  }();
  return source.empty() ? nullptr : &source;
}

void BM_CompileDataSet(benchmark::State& state) {
  const std::string* source = DataSet();
  if (!source) return state.SkipWithError(("no data set at " + kDataSet.string()).c_str());
  std::size_t entries = 0;
  for (auto _ : state) {
    const CompiledSource compiled = CompileDictionarySource(*source, {.fit = true});
    const DictionaryImage image = EncodeDictionary(compiled.entries);
    benchmark::DoNotOptimize(image.data.data());
    entries = compiled.entries.size();
  }
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_CompileDataSet)->Unit(benchmark::kMillisecond);

// What `velnor-dict build --fit` does after reading the file.
void BM_BuildDataSetIntoFolder(benchmark::State& state) {
  const std::string* source = DataSet();
  if (!source) return state.SkipWithError(("no data set at " + kDataSet.string()).c_str());
  std::string folder = (std::filesystem::temp_directory_path() / "velnor-bench-XXXXXX").string();
  if (!::mkdtemp(folder.data())) return state.SkipWithError("mkdtemp failed");
  for (auto _ : state) {
    const CompiledSource compiled = CompileDictionarySource(*source, {.fit = true});
    WriteDictionaryFiles(folder, EncodeDictionary(compiled.entries));
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BuildDataSetIntoFolder)->Unit(benchmark::kMillisecond);

const char kMeaning[] = "کتاب، نسک، نامک؛ آلبوم؛ دفاتر حسابداری؛ رزرو کردن؛ جلد؛ دستخط";
const char kMixed[] =
    "در هر برنامه از ویندوز(مثل Explorer)، ابتدا کلمه انگلیسی مورد نظر را انتخاب "
    "کرده(Blockیاhighlight) سپس کلیدهای(Ctrl+Q)یا(Ctrl+F12)را فشار دهید.";

void BM_EncodeLine(benchmark::State& state, const char* line) {
  for (auto _ : state) benchmark::DoNotOptimize(EncodeIranSystem(line));
}
BENCHMARK_CAPTURE(BM_EncodeLine, meaning, kMeaning);
BENCHMARK_CAPTURE(BM_EncodeLine, mixed_with_latin, kMixed);

void BM_DecodeLine(benchmark::State& state, const char* line) {
  const std::string stored = EncodeIranSystem(line);
  for (auto _ : state) benchmark::DoNotOptimize(DecodeIranSystem(stored));
}
BENCHMARK_CAPTURE(BM_DecodeLine, meaning, kMeaning);
BENCHMARK_CAPTURE(BM_DecodeLine, mixed_with_latin, kMixed);

// 255 stored bytes (the longest meaning) that make decoding work hardest:
// many stretches of signs between Latin letters and Persian ones, each
// readable several ways, and no reading that encodes back to them.
std::string HardestBytes() {
  std::string bytes;
  const char pattern[] = {'a', ' ', '(', ' ', '1', '\x90', ')', ' ', 'b', '[', '\xA4', ' '};
  for (std::size_t i = 0; bytes.size() < 255; ++i) bytes += pattern[i % sizeof pattern];
  return bytes;
}

// 255 bytes of any value, the same every run.
std::string ArbitraryBytes(unsigned seed) {
  std::string bytes(255, '\0');
  std::uint32_t x = seed;
  for (char& c : bytes) {
    x = x * 1664525u + 1013904223u;
    c = static_cast<char>(x >> 24);
  }
  return bytes;
}

void BM_DecodeWorstCase(benchmark::State& state, std::string bytes) {
  for (auto _ : state) benchmark::DoNotOptimize(DecodeIranSystem(bytes));
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK_CAPTURE(BM_DecodeWorstCase, signs_between_latin_and_persian, HardestBytes())
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecodeWorstCase, arbitrary_bytes_1, ArbitraryBytes(1))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecodeWorstCase, arbitrary_bytes_2, ArbitraryBytes(2))
    ->Unit(benchmark::kMicrosecond);

// --fit on a 64 KiB line of 16,000 short senses, none of which fits whole.
void BM_FitLongLine(benchmark::State& state) {
  std::string line = "word\t";
  while (line.size() < 64 * 1024 - 16) line += "\u06A9\u061B";
  for (auto _ : state) {
    const CompiledSource compiled = CompileDictionarySource(line, {.fit = true});
    benchmark::DoNotOptimize(compiled.entries.data());
  }
}
BENCHMARK(BM_FitLongLine)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velnor
