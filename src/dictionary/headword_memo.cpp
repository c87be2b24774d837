/*
 * Packs remembered headwords end to end in one string and finds each again through two arrays,
 * start and length, indexed by n - 1.
 */
#include "dictionary/headword_memo.h"

namespace velnor {

void HeadwordMemo::Reset(std::uint32_t count) {
  count_ = count;
  start_ = {};
  length_ = {};
  text_ = {};
}

std::optional<std::string_view> HeadwordMemo::Find(std::uint32_t n) const {
  if (n == 0 || n > start_.size() || start_[n - 1] == 0) return std::nullopt;
  return std::string_view(text_).substr(start_[n - 1] - 1, length_[n - 1]);
}

std::string_view HeadwordMemo::Remember(std::uint32_t n, std::string_view word) {
  if (start_.empty()) {
    start_.assign(count_, 0);
    length_.assign(count_, 0);
  }
  // The first text sits at position 0 and is stored as 1, which leaves 0 free to mean unread.
  start_[n - 1] = text_.size() + 1;
  length_[n - 1] = static_cast<std::uint8_t>(word.size());
  text_ += word;
  return std::string_view(text_).substr(text_.size() - word.size());
}

}  // namespace velnor
