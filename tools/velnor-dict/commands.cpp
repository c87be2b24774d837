#include "command.h"

namespace velnor::cli {

extern const Command kLookupCommand;
extern const Command kEntryCommand;
extern const Command kInfoCommand;

std::span<const Command* const> Commands() {
  static const Command* const kAll[] = {&kLookupCommand, &kEntryCommand, &kInfoCommand};
  return kAll;
}

}  // namespace velnor::cli
