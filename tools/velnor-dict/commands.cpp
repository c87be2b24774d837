#include "command.h"

namespace velnor::cli {

extern const Command kLookupCommand;
extern const Command kEntryCommand;
extern const Command kInfoCommand;
extern const Command kBuildCommand;
extern const Command kExportCommand;
extern const Command kImportCommand;
extern const Command kRepairCommand;
extern const Command kRenderCommand;  // built with Qt only

std::span<const Command* const> Commands() {
  static const Command* const kAll[] = {
      &kLookupCommand, &kEntryCommand, &kInfoCommand, &kBuildCommand, &kExportCommand, &kImportCommand,
      &kRepairCommand,
#ifdef VELNOR_WITH_RENDER
      &kRenderCommand,
#endif
  };
  return kAll;
}

}  // namespace velnor::cli
