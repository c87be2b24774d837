#include "form/word_history.h"

namespace velnor {

bool WordHistory::Add(const std::string& word) {
  if (word.empty() || (!items_.empty() && items_.front() == word)) return false;
  items_.insert(items_.begin(), word);
  if (items_.size() > kLimit) items_.pop_back();
  return true;
}

std::optional<std::string> WordHistory::At(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return std::nullopt;
  return items_[static_cast<std::size_t>(index)];
}

}  // namespace velnor
