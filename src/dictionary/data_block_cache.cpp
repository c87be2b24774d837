/*
 * Serves reads of an open file from a cache in which each block has exactly one possible slot.
 * Read splits a request at block boundaries and asks Load for each block, which goes to the file
 * only when the slot holds another one. Slots do not record which file they came from, so Clear
 * must come before reading a different file.
 */
#include "dictionary/data_block_cache.h"

#include <algorithm>
#include <cstring>

#include "dictionary/file_system.h"

namespace velnor {

void DataBlockCache::Clear() {
  slots_.clear();
  bytes_.reset();
}

const DataBlockCache::Slot* DataBlockCache::Load(int fd, std::uint64_t block) {
  if (!bytes_) {
    // Not zeroed: pages are touched only as blocks are read into them.
    bytes_ = std::make_unique_for_overwrite<char[]>(block_count_ * kBlockSize);
    slots_.assign(block_count_, Slot{});
  }
  // With 1024 slots, blocks 5 and 1029 share slot 5, and loading one drops the other.
  Slot& slot = slots_[block % block_count_];
  if (slot.block == block) return &slot;

  char* data = &bytes_[(block % block_count_) * kBlockSize];
  const std::uint64_t start = block * kBlockSize;
  std::size_t done = 0;
  while (done < kBlockSize) {
    const std::ptrdiff_t got = files::ReadAt(fd, data + done, kBlockSize - done, start + done);
    if (got < 0) {
      // The failed read may have overwritten part of the old block, so the slot must stop claiming
      // it.
      slot = Slot{};
      return nullptr;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  slot = Slot{block, done};
  return &slot;
}

std::size_t DataBlockCache::Read(int fd, std::uint64_t offset, std::size_t length, char* buffer) {
  std::size_t copied = 0;
  while (copied < length) {
    const std::uint64_t at = offset + copied;
    const Slot* slot = Load(fd, at / kBlockSize);
    const std::size_t within = at % kBlockSize;
    if (!slot || within >= slot->size) break;
    const std::size_t n = std::min(length - copied, slot->size - within);
    std::memcpy(buffer + copied, &bytes_[(slot->block % block_count_) * kBlockSize + within], n);
    copied += n;
    if (slot->size < kBlockSize) break;  // the end of the file
  }
  return copied;
}

}  // namespace velnor
