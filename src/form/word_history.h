// The word box's history: the words looked up, newest first.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace velnor {

class WordHistory {
 public:
  // Enough for a long day of reading; older words fall off the end.
  static constexpr std::size_t kLimit = 1000;

  // Puts `word` on top, unless it is empty or already the newest item, and
  // drops what goes past kLimit.  Returns whether it was put.
  bool Add(const std::string& word);

  // Item `index` (0 is the newest), or nothing past the end.
  std::optional<std::string> At(int index) const;
  const std::vector<std::string>& Items() const { return items_; }

 private:
  std::vector<std::string> items_;
};

}  // namespace velnor
