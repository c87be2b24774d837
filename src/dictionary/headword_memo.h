// Headwords already read from Data.dat, kept by entry number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velnor {

// Every lookup probes the same entries near the middle of the index first,
// and each read of Data.dat costs a system call; remembering what the search
// has read makes later lookups touch the file only for entries new to it.
// Memory grows with the entries probed, at most the headwords of the index.
class HeadwordMemo {
 public:
  // Forgets everything; entries 1 to `count` may be remembered from now on.
  void Reset(std::uint32_t count);

  // What was remembered for entry `n`, if anything.  A view stays valid
  // until the next Remember or Reset.
  std::optional<std::string_view> Find(std::uint32_t n) const;

  // Remembers `word` for entry `n` and returns the copy.  `n` lies between 1
  // and the count given to Reset; `word` is at most 255 bytes long.
  std::string_view Remember(std::uint32_t n, std::string_view word);

 private:
  std::uint32_t count_ = 0;
  // Per entry, allocated on the first Remember: 0 when not yet read, else
  // one more than the position of its text in `text_`.
  std::vector<std::uint64_t> start_;
  std::vector<std::uint8_t> length_;
  std::string text_;
};

}  // namespace velnor
