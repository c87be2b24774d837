/*
 * Cuts text arriving in blocks into lines, carrying an unfinished line and a trailing CR from one
 * Feed to the next. Finish must follow the last block, or a final line without an end is lost.
 */
#include "dictionary/line_splitter.h"

#include <cerrno>

#include "dictionary/file_system.h"

namespace velnor {

bool LineSplitter::Feed(std::string_view chunk, const LineSink& sink) {
  if (too_long_) return false;
  while (!chunk.empty()) {
    if (after_cr_ && chunk.front() == '\n') chunk.remove_prefix(1);  // CR LF is one end
    after_cr_ = false;
    const std::size_t end =
        ends_ == LineEnds::kAny ? chunk.find_first_of("\r\n") : chunk.find('\n');
    const std::size_t piece = end == std::string_view::npos ? chunk.size() : end;
    // Tested before anything is copied, so the held text never outgrows the bound; a line of
    // exactly `max_line_` bytes still passes.
    if (pending_.size() + piece > max_line_) {
      too_long_ = true;
      pending_.clear();
      return false;
    }
    if (end == std::string_view::npos) {
      pending_.append(chunk);
      return true;
    }
    if (pending_.empty()) {
      sink(chunk.substr(0, end));
    } else {
      pending_.append(chunk.substr(0, end));
      sink(pending_);
      pending_.clear();
    }
    // Lets a CR LF split across two blocks count once.
    after_cr_ = chunk[end] == '\r';
    chunk.remove_prefix(end + 1);
  }
  return true;
}

bool LineSplitter::Finish(const LineSink& sink) {
  if (too_long_) return false;
  if (!pending_.empty()) sink(pending_);
  pending_.clear();
  return true;
}

int ReadLines(int fd, LineSplitter& splitter, const LineSplitter::LineSink& sink) {
  char block[16 * 1024];
  for (;;) {
    const std::ptrdiff_t got = files::Read(fd, block, sizeof block);
    if (got < 0) return errno;
    if (got == 0) break;
    // Zero here too, so callers must also ask `too_long()`.
    if (!splitter.Feed(std::string_view(block, static_cast<std::size_t>(got)), sink)) return 0;
  }
  splitter.Finish(sink);
  return 0;
}

}  // namespace velnor
