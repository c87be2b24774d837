// Data.dat read in blocks that are kept for later reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace velnor {

// A lookup reads a dozen or more entries, the same ones near the middle of
// the index every time and then a few that lie close together; each read of
// the file costs a system call.  Holding recently read blocks (at most 4 MiB,
// the whole data file of a full-size dictionary) makes most reads copies
// from memory.  The file is taken not to change while it is open.
class DataBlockCache {
 public:
  static constexpr std::size_t kBlockSize = 4096;
  static constexpr std::size_t kBlockCount = 1024;  // what the program holds

  // Holds at most `block_count` blocks (at least one); tests that open many
  // small dictionaries hold few.
  explicit DataBlockCache(std::size_t block_count = kBlockCount)
      : block_count_(block_count > 0 ? block_count : 1) {}

  // Forgets every block held.
  void Clear();

  // Copies up to `length` bytes at `offset` of the open file `fd` into
  // `buffer` and returns how many it copied: fewer at the end of the file or
  // after a failed read, whose block is then not kept.
  std::size_t Read(int fd, std::uint64_t offset, std::size_t length, char* buffer);

 private:
  static constexpr std::uint64_t kNoBlock = ~std::uint64_t{0};
  struct Slot {
    std::uint64_t block = kNoBlock;  // number of the block held, from 0
    std::size_t size = 0;            // its bytes: less than a block at the end of the file
  };

  // The slot of `block`, read from the file if not held; nullptr on failure.
  const Slot* Load(int fd, std::uint64_t block);

  std::size_t block_count_;
  std::vector<Slot> slots_;        // a block lives in slot block % block_count_
  std::unique_ptr<char[]> bytes_;  // block_count_ blocks, allocated on first read
};

}  // namespace velnor
