// The dictionary: the entry table of Data.Idx, loaded whole, and Data.dat,
// kept open and read one entry at a time, or, where an open file cannot be
// replaced (Windows), read whole at opening so that a rebuild can replace it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/data_block_cache.h"
#include "dictionary/dic_word.h"
#include "dictionary/idx_entry.h"

namespace velnor {

// Used from one thread at a time: reads go through a cache of Data.dat.
class Dictionary {
 public:
  // Entry numbers up to this read as (possibly empty) entries even when the
  // index holds fewer; the window relies on it when it steps from 5000.
  static constexpr std::uint32_t kTableSize = 53000;
  // An index of more entries than this is refused rather than read: ten
  // times what the builder writes, so that a wrong or hostile file (a sparse
  // 4 GiB one costs nothing to make) cannot cost seconds and gigabytes.
  static constexpr std::uint32_t kMaxIndexEntries = 1u << 19;

  // How Data.dat is read.  Either way the dictionary reads the files as they
  // were when it was opened, whatever a rebuild does to them meanwhile.
  enum class DataAccess {
    kKeptOpen,   // open, read one entry at a time through the block cache
    kReadWhole,  // read whole at opening and closed (a larger file is kept open)
  };
  // kKeptOpen where a file held open can still be replaced by a rename
  // (POSIX), kReadWhole where it cannot (Windows).
  static DataAccess DefaultDataAccess();
  // The largest Data.dat read whole: sixteen times a full-size dictionary's.
  static constexpr std::uint64_t kMaxDataBytesInMemory = 64u << 20;

  Dictionary() = default;
  // Reads Data.dat through a cache of `cache_blocks` blocks instead of the
  // usual DataBlockCache::kBlockCount.
  explicit Dictionary(std::size_t cache_blocks) : data_cache_(cache_blocks) {}
  explicit Dictionary(DataAccess access) : data_access_(access) {}
  ~Dictionary();
  Dictionary(Dictionary&& other) noexcept;
  Dictionary& operator=(Dictionary&& other) noexcept;
  Dictionary(const Dictionary&) = delete;
  Dictionary& operator=(const Dictionary&) = delete;

  // Loads Data.Idx from `folder` and opens Data.dat there, both read-only.
  // Never throws: a missing index loads no entries (count 0), a missing data
  // file makes every entry read empty.  An index that cannot be read, one
  // larger than a dictionary can be, or a folder that an interrupted build
  // left half replaced loads no entries either, and OpenError says why.
  void OpenDictionary(const std::filesystem::path& folder);
  void CloseDictionary();

  // Number of entries loaded from Data.Idx.
  std::uint32_t FCount() const { return static_cast<std::uint32_t>(entries_.size()); }

  // Replaces both texts of `entry` with entry `n` (1-based).  Numbers with no
  // entry (0, or past the index) read as an empty entry.  An entry that runs
  // past the end of Data.dat yields exactly the bytes that could be read.
  void ReadDicWord(std::uint32_t n, TDicWord& entry) const;

  // Only the headword of entry `n`, read the same way.
  void ReadHeadword(std::uint32_t n, std::string& word) const;

  // The index record of entry `n`, all zero where there is none.
  TIdxEntry Entry(std::uint32_t n) const;

  const std::optional<std::filesystem::path>& IndexPath() const { return index_path_; }
  const std::optional<std::filesystem::path>& DataPath() const { return data_path_; }
  bool IsDataOpen() const { return data_fd_ >= 0 || data_bytes_.has_value(); }
  // Whether Data.dat is held open (and, on Windows, cannot be replaced).
  bool HoldsDataFile() const { return data_fd_ >= 0; }
  // Why the dictionary could not be read, naming the file and the cause;
  // empty when it was read, or when there is no index at all.
  const std::string& OpenError() const { return open_error_; }

 private:
  // Reads up to `length` bytes at `offset` into `buffer`; returns the count.
  std::size_t ReadAt(std::uint64_t offset, std::size_t length, char* buffer) const;

  std::vector<TIdxEntry> entries_;  // entries_[0] is entry 1
  int data_fd_ = -1;
  DataAccess data_access_ = DefaultDataAccess();
  std::optional<std::string> data_bytes_;  // all of Data.dat, when read whole
  mutable DataBlockCache data_cache_;
  std::optional<std::filesystem::path> index_path_;
  std::optional<std::filesystem::path> data_path_;
  std::string open_error_;
};

}  // namespace velnor
