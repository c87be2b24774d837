// The one error the text conversions raise: what went wrong and where.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace velnor {

class TextError : public std::runtime_error {
 public:
  enum class Kind {
    kInvalidUtf8,  // `position` is the 1-based byte offset of the bad byte
    kNoCode,       // `character` has no code; `position` is its 1-based character index
  };

  TextError(Kind kind, std::size_t position, char32_t character, const std::string& what)
      : std::runtime_error(what), kind_(kind), position_(position), character_(character) {}

  Kind kind() const { return kind_; }
  std::size_t position() const { return position_; }
  char32_t character() const { return character_; }

 private:
  Kind kind_;
  std::size_t position_;
  char32_t character_;
};

}  // namespace velnor
