#include <cstdio>
#include <exception>
#include <string>

#include "cli_support.h"
#include "command.h"
#include "text/printable.h"

namespace velnor::cli {

namespace {

int Run(const Command& command, std::span<const std::string_view> args) {
  const std::string name(command.name);
  try {
    return command.run(args);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "velnor-dict %s: %s\nusage: velnor-dict %s\n", name.c_str(),
                 Printable(e.what()).c_str(), std::string(command.synopsis).c_str());
    return kExitUsage;
  } catch (const CommandError& e) {
    std::fprintf(stderr, "velnor-dict %s: %s\n", name.c_str(), Printable(e.what()).c_str());
    return e.status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velnor-dict %s: %s\n", name.c_str(), Printable(e.what()).c_str());
    return kExitFailure;
  }
}

}  // namespace

int RunCommand(const Command& command, std::span<const std::string_view> args) {
  int status = Run(command, args);
  // Output still buffered may fail only now (a full disk, a closed pipe).
  if (const std::string failure = FinishStandardOutput(); !failure.empty()) {
    std::fprintf(stderr, "velnor-dict %s: %s\n", std::string(command.name).c_str(),
                 failure.c_str());
    if (status == kExitOk) status = kExitFailure;
  }
  return status;
}

}  // namespace velnor::cli
