// The MIME types a selection's owner lists for an offer, kept within bounds:
// an owner may list thousands, each of which a save would read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velnor {

class OfferedTypes {
 public:
  // Far more formats than programs offer for one copy.
  static constexpr std::size_t kMaxTypes = 100;
  // A MIME type is two names of at most 127 characters.
  static constexpr std::size_t kMaxTypeBytes = 255;

  // Keeps `type` unless it is too long, already there, or one too many; the
  // names of text are kept wherever they come in the list.
  void Add(std::string_view type);
  const std::vector<std::string>& List() const { return types_; }
  // The type to read the selection's text as, best first.
  std::optional<std::string> BestText() const;

 private:
  std::vector<std::string> types_;
};

}  // namespace velnor
