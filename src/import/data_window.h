// The parts of a dictionary's data file (.dict or .dict.dz) that its entries
// name, read in one pass in order of offset, holding only the part in use:
// a compressed file is never inflated whole, and nothing past the last part
// named is read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "import/gzip_file.h"

namespace velnor {

class DataWindow {
 public:
  // Throws ImportError naming `file` when it is not a regular file.
  explicit DataWindow(const std::filesystem::path& file);

  // The bytes from `offset` on, `length` of them or fewer where the file
  // ends first.  Offsets must not decrease from one call to the next; the
  // view is valid until the next call.  Throws ImportError for a broken
  // stream.
  std::string_view Get(std::uint64_t offset, std::uint64_t length);

  // Whether the file holds `end` bytes; it is read up to there (or its end)
  // and no further.
  bool Reaches(std::uint64_t end);

  // The bytes read so far: the file's size once it has ended.
  std::uint64_t seen() const { return seen_; }

 private:
  // Reads the next piece; false at the end.  Keeps what lies at or after `keep_from`.
  bool Pull(std::uint64_t keep_from);

  MaybeGzipStream stream_;
  std::string buffer_;       // the bytes [seen_ - buffer_.size(), seen_)
  std::uint64_t seen_ = 0;
  bool ended_ = false;
};

}  // namespace velnor
