// Text read piece by piece, cut into lines of bounded length, so that a file
// with no line end (or /dev/zero) costs bounded memory and ends at once.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace velnor {

// The longest line a dictionary source or a word list may hold: far more
// than an entry of 255 + 255 bytes could ever need, even spelt out in UTF-8
// with marks.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

enum class LineEnds {
  kAny,       // LF, CR LF or a bare CR
  kLineFeed,  // LF only; a CR before it stays in the line
};

class LineSplitter {
 public:
  using LineSink = std::function<void(std::string_view)>;

  LineSplitter(LineEnds ends, std::size_t max_line = kMaxLineBytes)
      : ends_(ends), max_line_(max_line) {}

  // Passes each line that `chunk` completes, without its end, to `sink`.
  // Returns false, passing nothing more, once a line is longer than the
  // bound; it is then `too_long()`.
  bool Feed(std::string_view chunk, const LineSink& sink);
  // The last line if the text did not end with a line end.
  bool Finish(const LineSink& sink);

  bool too_long() const { return too_long_; }

 private:
  LineEnds ends_;
  std::size_t max_line_;
  std::string pending_;          // the line begun and not yet ended
  bool after_cr_ = false;        // the last byte fed was a CR that ended a line
  bool too_long_ = false;
};

// Reads the file `fd` to its end (a pipe or terminal too) in blocks and
// passes each line to `sink`.  Returns 0, or an errno value for a read
// error; a line over the bound stops the reading (see `splitter.too_long()`).
int ReadLines(int fd, LineSplitter& splitter, const LineSplitter::LineSink& sink);

}  // namespace velnor
