#include <cstdio>
#include <exception>
#include <string>

#include "cli_support.h"
#include "command.h"

namespace velnor::cli {

int RunCommand(const Command& command, std::span<const std::string_view> args) {
  const std::string name(command.name);
  try {
    return command.run(args);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "velnor-dict %s: %s\nusage: velnor-dict %s\n", name.c_str(), e.what(),
                 std::string(command.synopsis).c_str());
    return kExitUsage;
  } catch (const CommandError& e) {
    std::fprintf(stderr, "velnor-dict %s: %s\n", name.c_str(), e.what());
    return e.status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velnor-dict %s: %s\n", name.c_str(), e.what());
    return kExitFailure;
  }
}

}  // namespace velnor::cli
