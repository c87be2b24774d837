// One entry as read from another program's dictionary, before it is checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace velnor {

struct ForeignEntry {
  std::string headword;  // UTF-8 as the dictionary has it
  // UTF-8, one line: markup gone, senses joined with "؛ ".  Entries that name
  // the same data share one text.
  std::shared_ptr<const std::string> text;
  std::string location;  // where it stands, for reports: "FILE entry N"
  // The meaning was longer than kMaxMeaningBytes and is only its beginning:
  // too long to store as it is, whatever that beginning encodes to.
  bool cut = false;

  std::string_view meaning() const { return text ? std::string_view(*text) : std::string_view(); }
};

// Told every few thousand entries read: how many so far, and of how many
// (0 when the format does not say).
using ReadProgress = std::function<void(std::size_t done, std::size_t total)>;

// How often a reader tells its progress.
inline constexpr std::size_t kProgressEvery = 8192;

// What a reader takes from files made anywhere, so that a small hostile file
// costs neither gigabytes nor minutes.  A stored meaning is at most 255
// bytes; these bounds are far above what any real entry needs.
//  - an index (.idx, .syn, dictd .index): 64 MiB, some two million entries,
//    forty times what a dictionary here holds;
inline constexpr std::uint64_t kMaxIndexFileBytes = 64u << 20;
//  - entries: 1,048,576, twenty times what a dictionary here holds;
inline constexpr std::size_t kMaxForeignEntries = 1u << 20;
//  - the part of a .dict the entries use: 256 MiB;
inline constexpr std::uint64_t kMaxDictBytes = 256u << 20;
//  - one entry's data before its markup goes: 1 MiB;
inline constexpr std::size_t kMaxEntryDataBytes = 1u << 20;
//  - its plain text: 4 KiB, sixteen bytes of UTF-8 for each stored byte
//    (a letter takes two, a mark or a joiner two or three); a longer one is
//    cut there, marked cut, and is too long to store unless --fit shortens it;
inline constexpr std::size_t kMaxMeaningBytes = 4u << 10;
//  - the texts of all the meanings together: 128 MiB, some two million
//    meanings of real length.
inline constexpr std::uint64_t kMaxMeaningsTotalBytes = 128u << 20;

// `text` cut to at most kMaxMeaningBytes, at a character boundary; `cut`
// tells whether it was.
std::string BoundedMeaning(std::string text, bool& cut);

// Meanings by the range of data they come from, each made once however many
// entries name it; more than kMaxMeaningsTotalBytes of them is an
// ImportError naming `file`.
class MeaningsByRange {
 public:
  struct Made {
    std::shared_ptr<const std::string> text;
    bool cut = false;
  };
  explicit MeaningsByRange(std::filesystem::path file) : file_(std::move(file)) {}

  template <typename Make>
  const Made& Get(std::uint64_t offset, std::uint64_t size, Make make) {
    auto [it, inserted] = made_.try_emplace({offset, size});
    if (inserted) {
      it->second.text = std::make_shared<const std::string>(BoundedMeaning(make(), it->second.cut));
      Count(it->second.text->size());
    }
    return it->second;
  }

 private:
  void Count(std::size_t bytes);

  std::filesystem::path file_;
  std::uint64_t total_ = 0;
  std::map<std::pair<std::uint64_t, std::uint64_t>, Made> made_;
};

}  // namespace velnor
