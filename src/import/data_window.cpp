#include "import/data_window.h"

#include <algorithm>

namespace velnor {

DataWindow::DataWindow(const std::filesystem::path& file) : stream_(FileChunks(file), file) {}

bool DataWindow::Pull(std::uint64_t keep_from) {
  if (ended_) return false;
  const std::string_view piece = stream_.Next();
  if (piece.empty()) {
    ended_ = true;
    return false;
  }
  const std::uint64_t start = seen_;
  seen_ += piece.size();
  if (seen_ > keep_from) {
    const std::uint64_t skip = keep_from > start ? keep_from - start : 0;
    buffer_.append(piece.substr(static_cast<std::size_t>(skip)));
  }
  return true;
}

std::string_view DataWindow::Get(std::uint64_t offset, std::uint64_t length) {
  std::uint64_t buffer_start = seen_ - buffer_.size();
  if (offset >= seen_) {
    buffer_.clear();
  } else if (offset > buffer_start) {
    // Bytes before `offset` are never asked for again; they go once they are
    // the larger part, so that moving the rest costs no more than reading it.
    const std::uint64_t dead = offset - buffer_start;
    if (dead * 2 >= buffer_.size()) buffer_.erase(0, static_cast<std::size_t>(dead));
  }
  const std::uint64_t end = offset + length;
  while (seen_ < end && Pull(offset)) {
  }
  buffer_start = seen_ - buffer_.size();
  if (offset >= seen_) return {};
  const std::uint64_t available = std::min(end, seen_) - offset;
  return std::string_view(buffer_).substr(static_cast<std::size_t>(offset - buffer_start),
                                          static_cast<std::size_t>(available));
}

bool DataWindow::Reaches(std::uint64_t end) {
  buffer_.clear();
  while (seen_ < end && Pull(~std::uint64_t{0})) {
  }
  return seen_ >= end;
}

}  // namespace velnor
