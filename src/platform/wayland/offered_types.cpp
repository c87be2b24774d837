#include "platform/wayland/offered_types.h"

#include <algorithm>
#include <iterator>

namespace velnor {
namespace {

// The names programs give text, best first.
constexpr std::string_view kTextTypes[] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain",
                                           "TEXT", "STRING"};

bool IsText(std::string_view type) {
  return std::find(std::begin(kTextTypes), std::end(kTextTypes), type) != std::end(kTextTypes);
}

}  // namespace

void OfferedTypes::Add(std::string_view type) {
  if (type.size() > kMaxTypeBytes) return;
  if (types_.size() >= kMaxTypes && !IsText(type)) return;
  if (std::find(types_.begin(), types_.end(), type) != types_.end()) return;
  types_.emplace_back(type);
}

std::optional<std::string> OfferedTypes::BestText() const {
  for (std::string_view text : kTextTypes) {
    if (std::find(types_.begin(), types_.end(), text) != types_.end()) return std::string(text);
  }
  return std::nullopt;
}

}  // namespace velnor
