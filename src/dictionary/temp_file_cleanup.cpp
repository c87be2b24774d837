#include "dictionary/temp_file_cleanup.h"

#include <atomic>
#include <cstring>

#include "dictionary/termination.h"

namespace velnor {
namespace {

constexpr int kSlots = 8;
constexpr std::size_t kLongestPath = 4096;  // characters, with the final NUL

// Filled in before `used` is set, so the handler never reads a half-written
// name; the handler itself only removes files.
struct Slot {
  std::atomic<bool> used{false};
  std::filesystem::path::value_type path[kLongestPath];
};
Slot slots[kSlots];

void RemoveAll() {
  for (Slot& slot : slots)
    if (slot.used.load()) files::RemoveFileNow(slot.path);
}

}  // namespace

void RemoveOnTerminationSignal(const std::filesystem::path& path) {
  const auto& text = path.native();
  if (text.size() >= kLongestPath) return;
  files::CallOnTermination(RemoveAll);
  for (Slot& slot : slots) {
    if (slot.used.load()) continue;
    std::memcpy(slot.path, text.c_str(), (text.size() + 1) * sizeof text[0]);
    slot.used.store(true);
    return;
  }
}

void KeepOnTerminationSignal(const std::filesystem::path& path) {
  const auto& text = path.native();
  for (Slot& slot : slots)
    if (slot.used.load() && text == slot.path) slot.used.store(false);
}

}  // namespace velnor
