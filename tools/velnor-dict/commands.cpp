#include "command.h"

namespace velnor::cli {

extern const Command kLookupCommand;
extern const Command kEntryCommand;
extern const Command kInfoCommand;
extern const Command kBuildCommand;
extern const Command kExportCommand;

std::span<const Command* const> Commands() {
  static const Command* const kAll[] = {&kLookupCommand, &kEntryCommand, &kInfoCommand,
                                            &kBuildCommand,  &kExportCommand};
  return kAll;
}

}  // namespace velnor::cli
